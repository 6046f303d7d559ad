// Cria um banco de exemplo danificado, para quem abre o Salvabase pela primeira vez ver uma
// verificação e um reparo de verdade.
#include "exemplo/banco_exemplo.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
  if (argc < 2) {
    std::cerr << "uso: criar-banco-exemplo CAMINHO [LINHAS] [PAGINAS_DANIFICADAS]\n";
    return 2;
  }
  const int linhas = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int paginas = argc > 3 ? std::atoi(argv[3]) : 3;
  try {
    CriarBancoExemplo(argv[1], linhas);
    const int feitas = paginas > 0 ? DanificarPaginasDeDados(argv[1], paginas) : 0;
    std::cout << "Banco de exemplo criado em " << argv[1] << " (" << linhas << " linhas, " << feitas
              << " páginas de dados danificadas)." << std::endl;
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    return 1;
  }
  return 0;
}
