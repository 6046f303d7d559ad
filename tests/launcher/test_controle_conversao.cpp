// O controle de conversão: o erro no erro padrão e acrescentado ao log, com data e hora.
#include "auxiliares/arquivos_teste.h"
#include "launcher/controle_conversao.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// Splits on newlines; a final newline yields no empty trailing entry.
std::vector<std::string> Linhas(const std::string& texto)
{
  std::vector<std::string> linhas;
  std::istringstream ss(texto);
  for (std::string l; std::getline(ss, l);)
    linhas.push_back(l);
  return linhas;
}

} // namespace

TEST(ControleConversao, ErroVaiAoErroPadraoEAoLogAcrescentado)
{
  PastaTemporaria tmp;
  const std::string log = tmp / "execomando-conversao.log";
  // A line written beforehand must survive, showing the log is appended to, not replaced.
  GravarArquivo(log, "linha anterior\n");
  std::ostringstream erro;
  // Takes the active flag, the log path and the stream standing in for standard error.
  TnControleConversao controle(true, log, erro);
  EXPECT_TRUE(controle.FAtivo);

  controle.DoErroConversao(TTipoErroConversao::tecAcessoNegado, "primeiro", true);
  // The third argument decides the standard-error copy: false writes only to the log.
  controle.DoErroConversao(TTipoErroConversao::tecAcessoNegado, "só no log", false);

  EXPECT_EQ(erro.str(), "Erro de conversão 4: primeiro\n");
  const auto linhas = Linhas(LerArquivoBinario(log));
  ASSERT_EQ(linhas.size(), 3u) << LerArquivoBinario(log);
  EXPECT_EQ(linhas[0], "linha anterior");
  const std::regex dataHora(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )");
  EXPECT_TRUE(std::regex_search(linhas[1], dataHora)) << linhas[1];
  // substr(20) skips the timestamp: 19 characters of YYYY-MM-DD HH:MM:SS plus a space.
  EXPECT_EQ(linhas[1].substr(20), "Erro de conversão 4: primeiro");
  EXPECT_EQ(linhas[2].substr(20), "Erro de conversão 4: só no log");
}

TEST(ControleConversao, LogQueNaoPodeSerGravadoNaoEscondeOErro)
{
  PastaTemporaria tmp;
  // The parent folder does not exist, so the log cannot be opened; the error must still reach
  // standard error, followed by a notice naming the log.
  const std::string log = tmp / "nao-existe/execomando-conversao.log";
  std::ostringstream erro;
  TnControleConversao controle(false, log, erro);
  EXPECT_FALSE(controle.FAtivo);
  controle.DoErroConversao(TTipoErroConversao::tecAcessoNegado, "texto", true);
  EXPECT_EQ(erro.str(),
            "Erro de conversão 4: texto\nNão foi possível gravar o log de conversão " + log + "\n");
}
