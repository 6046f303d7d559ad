/*
 * Test helpers: a uniquely named temporary folder removed with its contents on destruction,
 * writing bytes straight to a file, and running a process through ExecutarComando.
 */
#include "auxiliares/arquivos_teste.h"

#include "wizard/executor.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

PastaTemporaria::PastaTemporaria()
{
  std::random_device aleatorio;
  // create_directory returns false when the name already exists, so a collision just draws another
  // random name, up to 100 times.
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    const fs::path p = fs::temp_directory_path() / ("salvabase-" + std::to_string(aleatorio()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      caminho_ = p.u8string();
      return;
    }
  }
  throw std::runtime_error("não foi possível criar uma pasta temporária");
}

PastaTemporaria::~PastaTemporaria()
{
  std::error_code ec;
  // The error_code overload keeps a removal failure from throwing out of the destructor.
  fs::remove_all(fs::u8path(caminho_), ec);
}

void GravarArquivo(const std::string& caminho, const std::string& bytes)
{
  std::ofstream f(fs::u8path(caminho), std::ios::binary | std::ios::trunc);
  f << bytes;
  if (!f)
    throw std::runtime_error("não gravou " + caminho);
}

SaidaProcesso RodarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                            const std::vector<VariavelAmbiente>& ambiente)
{
  OpcoesExecucao opcoes;
  opcoes.ambiente = ambiente;
  // A process killed by a signal reports 128 plus the signal number, so SIGKILL (9) gives 137.
  const SaidaComando saida = ExecutarComando(programa, argumentos, opcoes);
  // Morto por um sinal: o código que o terminal mostraria.
  return {saida.sinal != 0 ? 128 + saida.sinal : saida.codigo, saida.texto};
}
