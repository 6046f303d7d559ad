/*
 * Formats conversion errors as numbered lines and appends each one, with a local timestamp, to the
 * log file; fatal ones also go to the error stream given at construction.
 */
#include "launcher/controle_conversao.h"

#include <ctime>
#include <filesystem>
#include <fstream>

const char* const kArquivoLogConversao = "execomando-conversao.log";

namespace {

// Data e hora local em forma que se ordena ("2025-03-01 14:05:09"): o log é lido por scripts.
std::string AgoraParaLog()
{
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &agora);
#else
  localtime_r(&agora, &local);
#endif
  char texto[32];
  std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &local);
  return texto;
}

} // namespace

std::string LinhaErroConversao(TTipoErroConversao tipo, const std::string& mensagem)
{
  // The number is the enum's value: tecAcessoNegado gives "Erro de conversão 4: ...".
  return "Erro de conversão " + std::to_string(static_cast<int>(tipo)) + ": " + mensagem;
}

TnControleConversao::TnControleConversao(bool ativo, std::string caminhoLog, std::ostream& erro)
    : FAtivo(ativo)
    , caminhoLog_(std::move(caminhoLog))
    , erro_(erro)
{
}

void TnControleConversao::DoErroConversao(TTipoErroConversao tipo, const std::string& mensagem, bool fatal)
{
  const std::string linha = LinhaErroConversao(tipo, mensagem);
  if (fatal)
    erro_ << linha << std::endl;
  // Opened on each call in append mode, so earlier lines are kept; the state is checked after
  // flush, so a failed open or a failed write both reach the error stream.
  std::ofstream log(std::filesystem::u8path(caminhoLog_), std::ios::binary | std::ios::app);
  log << AgoraParaLog() << ' ' << linha << '\n';
  log.flush();
  if (!log)
    erro_ << "Não foi possível gravar o log de conversão " << caminhoLog_ << std::endl;
}
