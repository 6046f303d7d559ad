/*
 * Finds the default password: a non-empty ISC_PASSWORD, then a senha= line in the configuration
 * folder's defaults file, or for console programs a no-echo prompt.
 */
#include "comum/padroes.h"

#include "plataforma/arquivos.h"
#include "plataforma/pastas.h"
#include "plataforma/processo.h"
#include "plataforma/terminal.h"

#include <sstream>

const char* const kUsuarioPadrao = "SYSDBA";
const char* const kArquivoPadroes = "salvabase-padroes.conf";

std::string SenhaPadrao()
{
  std::string senha;
  if (LerVariavelAmbiente("ISC_PASSWORD", senha) && !senha.empty())
    return senha;
  std::string conteudo;
  try {
    conteudo = LerArquivoBinario(PastaDaConfiguracao() + kArquivoPadroes);
  } catch (const std::exception&) {
    // A missing or unreadable defaults file yields an empty password, not an error.
    return {};
  }
  std::istringstream linhas(conteudo);
  std::string linha;
  while (std::getline(linhas, linha)) {
    // Drops a trailing CR so files with CRLF endings still match; the first line beginning with
    // senha= wins.
    if (!linha.empty() && linha.back() == '\r')
      linha.pop_back();
    if (linha.rfind("senha=", 0) == 0)
      return linha.substr(6);
  }
  return {};
}

std::string SenhaDoConsole(const std::string& usuario)
{
  std::string senha;
  if (LerVariavelAmbiente("ISC_PASSWORD", senha) && !senha.empty())
    return senha;
  senha = LerSenhaSemEco("Senha de " + usuario + " (Enter: a padrão): ");
  return senha.empty() ? SenhaPadrao() : senha;
}
