#pragma once
// Arquivos de teste: pasta temporária própria e gravação direta de bytes.
#include "plataforma/arquivos.h"
#include "plataforma/processo.h"

#include <string>
#include <vector>

// Pasta temporária única, apagada com tudo dentro ao sair do escopo.
class PastaTemporaria
{
public:
  PastaTemporaria();
  ~PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::string& caminho() const { return caminho_; }
  std::string operator/(const std::string& nome) const { return caminho_ + kSeparadorPasta + nome; }

private:
  std::string caminho_;
};

void GravarArquivo(const std::string& caminho, const std::string& bytes);

// Um processo até o fim: o código de saída e o que imprimiu, convertido como pelo executor.
struct SaidaProcesso
{
  int codigo;
  std::string texto;
};
SaidaProcesso RodarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                            const std::vector<VariavelAmbiente>& ambiente = {});
