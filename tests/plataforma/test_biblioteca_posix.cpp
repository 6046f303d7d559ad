// Bibliotecas carregadas em tempo de execução no Linux: achadas como o carregador acharia, e o motivo
// quando faltam.
#include "plataforma/biblioteca.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(BibliotecaDinamica, CarregaResolveEDizOMotivo)
{
  const BibliotecaDinamica libc("libc.so.6");
  using Strlen = std::size_t (*)(const char*);
  EXPECT_EQ(reinterpret_cast<Strlen>(libc.Simbolo("strlen"))("salvabase"), 9u);
  try {
    libc.Simbolo("funcao_que_nao_existe");
    ADD_FAILURE() << "achou o que não existe";
  } catch (const ErroBiblioteca& e) {
    EXPECT_NE(std::string(e.what()).find("funcao_que_nao_existe"), std::string::npos) << e.what();
  }
  try {
    BibliotecaDinamica ausente("libsalvabase_ausente.so.9");
    ADD_FAILURE() << "carregou o que não existe";
  } catch (const ErroBiblioteca& e) {
    EXPECT_EQ(e.codigo(), ENOENT);
    EXPECT_EQ(std::string(e.what()),
              "Não foi possível carregar libsalvabase_ausente.so.9: biblioteca não encontrada");
  }
}
