// salvabase-cli firebird-conf como processo de verdade: a proposta, o que falta, o uso errado e a
// gravação com backup.
#include "auxiliares/arquivos_teste.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the real CLI binary with firebird-conf put first and a fixed ISC_PASSWORD in its
// environment. The result holds the exit code and the text written.
SaidaProcesso Cli(std::vector<std::string> args)
{
  args.insert(args.begin(), "firebird-conf");
  return RodarProcesso(SALVABASE_CLI, args, {{"ISC_PASSWORD", "senha-do-teste"}});
}

// As entradas do exemplo A, sem nada desta máquina.
std::vector<std::string> ExemploA(const std::string& conf)
{
  // Every input is given, so the proposal depends on nothing read from the machine. For example,
  // 80% of 16384 MB is the 13107 MB on the last line of kPropostaA.
  return {"--arquivo", conf,      "--memoria",  "16384", "--perc",      "80",  "--cpus",
          "4",         "--super", "--usuarios", "20",    "--page-size", "8192"};
}

// Appends b to a copy of a, so options in b come after those of a.
std::vector<std::string> Mais(std::vector<std::string> a, const std::vector<std::string>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Lines end in CR LF. CpuAffinityMask 14 is binary 1110: CPUs 2 to 4 are marked and the first is
// left out.
const char* const kPropostaA = "Configurações para o arquivo Firebird.Conf:\r\n"
                               "DefaultDbCachePages = 186413\r\n"
                               "TempBlockSize = 1048576\r\n"
                               "TempCacheLimit = 12216795864\r\n"
                               "LockMemSize = 3145728\r\n"
                               "CpuAffinityMask = 14\r\n"
                               "#Memoria Maxima: 13743891160 13107 MB\r\n";

} // namespace

TEST(FirebirdConfCli, PropostaComAConfiguracaoAtual)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "firebird.conf";
  GravarArquivo(conf, "DefaultDbCachePages = 4096\nCpuAffinityMask = 1\n");
  const SaidaProcesso s = Cli(ExemploA(conf));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  // Keys missing from the file are listed with the values the CLI shows as current. The existing
  // mask is followed by its CPU names ("#CPU 1").
  EXPECT_EQ(s.texto, "Configuração atual (" + conf +
                         "):\r\n  DefaultDbCachePages = 4096\r\n  TempBlockSize = 1048576\r\n"
                         "  TempCacheLimit = 67108864\r\n  LockMemSize = 1048576\r\n"
                         "  CpuAffinityMask = 1 #CPU 1\r\n" +
                         kPropostaA);
  // Sem --salvar o arquivo fica como estava, e nenhum backup aparece.
  EXPECT_EQ(LerArquivoBinario(conf), "DefaultDbCachePages = 4096\nCpuAffinityMask = 1\n");

  // O Classic, um processador escolhido, a vírgula e o dedicado.
  const SaidaProcesso b =
      Cli({"--arquivo", tmp / "nao.conf", "--memoria", "8192", "--perc", "50", "--classic", "--usuarios",
           "10", "--page-size", "4096", "--cpus", "2", "--usar", "2"});
  EXPECT_EQ(b.codigo, 0) << b.texto;
  // A missing configuration file is reported but still allows a proposal with exit 0.
  EXPECT_NE(b.texto.find("Configuração atual: " + tmp / "nao.conf" + " não existe.\r\n"), std::string::npos);
  // With --classic the expected text runs from LockMemSize straight to the maximum-memory line, so
  // there is no CpuAffinityMask line.
  EXPECT_NE(
      b.texto.find("DefaultDbCachePages = 11650\r\nTempBlockSize = 1048576\r\nTempCacheLimit = 381774870\r\n"
                   "LockMemSize = 2097152\r\n#Memoria Maxima: 4294932700 4095 MB\r\n"),
      std::string::npos)
      << b.texto;
  // The later --perc and --usar win over the ones in ExemploA. The comma is read as a decimal
  // point in 62,5, while --usar 1,3 marks CPUs 1 and 3, which is mask 5.
  const SaidaProcesso virgula = Cli(Mais(ExemploA(conf), {"--perc", "62,5", "--usar", "1,3"}));
  EXPECT_NE(
      virgula.texto.find("TempCacheLimit = 9544371769\r\nLockMemSize = 3145728\r\nCpuAffinityMask = 5\r\n"),
      std::string::npos)
      << virgula.texto;
  const SaidaProcesso dedicado = Cli(Mais(ExemploA(conf), {"--dedicado"}));
  // --dedicado keeps the first CPU as well, so all four bits give 15.
  EXPECT_NE(dedicado.texto.find("CpuAffinityMask = 15\r\n"), std::string::npos) << dedicado.texto;
}

TEST(FirebirdConfCli, SemPropostaDizOQueFalta)
{
  PastaTemporaria tmp;
  const std::vector<std::string> base{"--arquivo", tmp / "firebird.conf", "--memoria", "16384", "--cpus",
                                      "4"};
  // Each case lacks one input. The CLI then exits with 1 and names what is missing, and an empty
  // --usar counts as no processor marked.
  const struct
  {
    std::vector<std::string> mais;
    const char* falta;
  } casos[] = {
      {{"--super", "--page-size", "8192"}, "Sem proposta: falta a quantidade de usuários (--usuarios).\r\n"},
      {{"--super", "--usuarios", "20"},
       "Sem proposta: falta o tamanho de página (--page-size, ou --banco para perguntar ao servidor).\r\n"},
      {{"--classic", "--usuarios", "0", "--page-size", "8192"},
       "Sem proposta: falta a quantidade de usuários (no Classic, acima de 0).\r\n"},
      {{"--super", "--usuarios", "20", "--page-size", "8192", "--usar", ""},
       "Sem proposta: falta ao menos um processador marcado.\r\n"},
  };
  for (const auto& c : casos) {
    const SaidaProcesso s = Cli(Mais(base, c.mais));
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find(c.falta), std::string::npos) << s.texto;
  }
}

TEST(FirebirdConfCli, UsoErrado)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "firebird.conf";
  // --help exits 0 with the subcommand usage. The general --help lists the subcommand too.
  const SaidaProcesso ajuda = Cli({"--help"});
  EXPECT_EQ(ajuda.codigo, 0);
  EXPECT_NE(ajuda.texto.find("Uso: salvabase-cli firebird-conf [opções]"), std::string::npos);
  const SaidaProcesso geral = RodarProcesso(SALVABASE_CLI, {"--help"});
  EXPECT_NE(geral.texto.find("salvabase-cli firebird-conf [opções]"), std::string::npos);
  // Each bad argument is appended to otherwise valid inputs. Among them are a page size outside
  // the list, both server kinds, a CPU number outside 1 to 4, non-numeric memory or percentage,
  // zero CPUs, an unknown option and an option missing its value.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--page-size", "3000"},
           {"--classic", "--super"},
           {"--usar", "5"},
           {"--usar", "0"},
           {"--memoria", "16 GB"},
           {"--perc", "oitenta"},
           {"--cpus", "0"},
           {"--banco", "/dados/x.fdb"},
           {"--desconhecida"},
           {"--usuarios"},
       }) {
    const SaidaProcesso s = Cli(Mais(ExemploA(conf), args));
    // Every wrong usage exits with 2 and points to the subcommand help.
    EXPECT_EQ(s.codigo, 2) << args.front() << ": " << s.texto;
    EXPECT_NE(s.texto.find("salvabase-cli firebird-conf --help"), std::string::npos) << s.texto;
  }
  // Salvar sem o arquivo: erro de arquivo, nada criado.
  const SaidaProcesso semArquivo = Cli(Mais(ExemploA(conf), {"--salvar"}));
  // A missing file on save exits with 2, the same code as wrong usage.
  EXPECT_EQ(semArquivo.codigo, 2) << semArquivo.texto;
  EXPECT_NE(semArquivo.texto.find(conf + " não existe."), std::string::npos) << semArquivo.texto;
  EXPECT_FALSE(ArquivoExiste(conf));
}

TEST(FirebirdConfCli, SalvarFazBackupEGrava)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "firebird.conf";
  GravarArquivo(conf, "# conf\nLockMemSize = 1\n");
  const SaidaProcesso s = Cli(Mais(ExemploA(conf), {"--salvar"}));
  EXPECT_EQ(s.codigo, 0) << s.texto;
  const std::string n = kFimDeLinha;
  // The first line keeps its own "\n". The LockMemSize line is rewritten where it was, and the
  // keys the file lacked are appended in this order. Both the rewritten and the appended lines end
  // with kFimDeLinha.
  EXPECT_EQ(LerArquivoBinario(conf), "# conf\nLockMemSize = 3145728" + n + "DefaultDbCachePages = 186413" +
                                         n + "TempBlockSize = 1048576" + n + "TempCacheLimit = 12216795864" +
                                         n + "CpuAffinityMask = 14" + n);
  // Only one file in the folder may start with firebirdbk.
  std::vector<std::string> backups;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(tmp.caminho())))
    if (e.path().filename().u8string().rfind("firebirdbk", 0) == 0)
      backups.push_back(e.path().u8string());
  ASSERT_EQ(backups.size(), 1u);
  // The backup name is the path with the firebirdbk prefix plus 20 more characters (15 + 5).
  EXPECT_EQ(backups[0].size(), (tmp / "firebirdbk").size() + 15 + 5);
  // The backup holds the file exactly as it was before the save.
  EXPECT_EQ(LerArquivoBinario(backups[0]), "# conf\nLockMemSize = 1\n");
  // The output gives the backup path first, then where the file was saved, then the restart
  // notice.
  EXPECT_NE(s.texto.find("Backup: " + backups[0] + "\r\nGravado em "), std::string::npos) << s.texto;
  EXPECT_NE(s.texto.find(". Depois de salvar é necessário reiniciar o Banco.\r\n"), std::string::npos);
}
