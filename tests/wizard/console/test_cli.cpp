// salvabase-cli como processo de verdade: transcrição e códigos de saída.
#include "auxiliares/firebird_teste.h"
#include "plataforma/processo.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Saida = SaidaProcesso;

Saida Cli(const std::vector<std::string>& args)
{
  // Each run gets ISC_PASSWORD through the environment, which lets the tests check that the
  // password never appears in the transcript.
  return RodarProcesso(SALVABASE_CLI, args, {{"ISC_PASSWORD", "senha-cli"}});
}

} // namespace

TEST(SalvabaseCli, UsoErrado)
{
  // --help exits with 0, while each malformed call below exits with 2 and points the user to
  // --help.
  const Saida ajuda = Cli({"--help"});
  EXPECT_EQ(ajuda.codigo, 0);
  EXPECT_NE(ajuda.texto.find("Uso: salvabase-cli ACAO LOCAL"), std::string::npos);
  // The malformed calls are: no arguments, an unknown action, a missing path, page size 3000,
  // --gfix with no value and an extra positional argument.
  for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                {"consertar", "x.fdb"},
                                                                {"verificar"},
                                                                {"verificar", "x.fdb", "--page-size", "3000"},
                                                                {"verificar", "x.fdb", "--gfix"},
                                                                {"verificar", "x.fdb", "y.fdb"}}) {
    const Saida s = Cli(args);
    EXPECT_EQ(s.codigo, 2) << s.texto;
    EXPECT_NE(s.texto.find("salvabase-cli --help"), std::string::npos) << s.texto;
  }
}

class SalvabaseCliReal : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Skips unless the real gfix and gbak are available, then creates a database with 1500 rows in
    // a path with a space and a ç.
    EXIGIR_FERRAMENTAS_FIREBIRD();
    banco_ = tmp_ / "base com espaço.fdb";
    CriarBancoTeste(banco_, 1500);
  }
  PastaTemporaria tmp_;
  std::string banco_;
};

TEST_F(SalvabaseCliReal, VerificarERecuperar)
{
  const Saida limpa = Cli({"verificar", banco_});
  EXPECT_EQ(limpa.codigo, 0) << limpa.texto;
  // The expected command line uses the gfix found on PATH, since no --gfix is given here.
  EXPECT_EQ(limpa.texto,
            ProcurarNoPath("gfix") + " -v -full " + banco_ +
                " -user SYSDBA -password ******\r\nNenhum erro detectado na base. Caso responda que "
                "há erro, o sistema realizará um backup e restauração.\r\n");

  // After two data pages are damaged, verification must exit with 1 and tell the user to proceed
  // with recovery.
  DanificarPaginasDeDados(banco_, 2);
  const Saida danificada = Cli({"verificar", banco_, "--usuario", "SYSDBA"});
  EXPECT_EQ(danificada.codigo, 1) << danificada.texto;
  EXPECT_NE(danificada.texto.find("Esta base está com problema. Prossiga a recuperação!\r\n\r\n"),
            std::string::npos);

  // "manter" keeps the existing page size, so no -PAGE_SIZE flag may reach gbak. The password must
  // not appear anywhere in the output.
  const Saida recuperada = Cli({"recuperar", banco_, "--page-size", "manter"});
  EXPECT_EQ(recuperada.codigo, 0) << recuperada.texto;
  const std::string novo = tmp_ / "base com espaçoNOVO.fdb";
  EXPECT_NE(recuperada.texto.find("\r\nBanco de dados restaurado em: " + novo + "\r\n"), std::string::npos)
      << recuperada.texto;
  EXPECT_EQ(recuperada.texto.find("senha-cli"), std::string::npos);
  EXPECT_EQ(recuperada.texto.find("-PAGE_SIZE"), std::string::npos);
  EXPECT_TRUE(ArquivoExiste(novo));
}

TEST_F(SalvabaseCliReal, ReconstruirCopiaSeguraERestaurar)
{
  const Saida copia = Cli({"copia-segura", banco_});
  EXPECT_EQ(copia.codigo, 0) << copia.texto;
  // The safe copy is written beside the original with the "_1" suffix.
  EXPECT_NE(copia.texto.find("\r\nBanco de dados reconstruido em: " + tmp_ / "base com espaço_1.fdb\r\n"),
            std::string::npos)
      << copia.texto;
  EXPECT_NE(copia.texto.find("&Copia segura "), std::string::npos);

  const Saida reconstruido = Cli({"reconstruir", banco_, "--page-size", "16384"});
  // The rebuild keeps the old file under the "VELHO" suffix and all 1500 rows survive with the new
  // page size.
  EXPECT_EQ(reconstruido.codigo, 0) << reconstruido.texto;
  EXPECT_TRUE(ArquivoExiste(tmp_ / "base com espaçoVELHO.fdb"));
  EXPECT_EQ(ContarLinhas(banco_), 1500);

  // restaurar refuses a .fdb with exit 2 and accepts the .fbk left behind by the earlier runs.
  EXPECT_EQ(Cli({"restaurar", banco_}).codigo, 2);
  const Saida restaurado = Cli({"restaurar", tmp_ / "base com espaço.fbk"});
  EXPECT_EQ(restaurado.codigo, 0) << restaurado.texto;
  EXPECT_TRUE(ArquivoExiste(tmp_ / "base com espaço_1.fdb"));

  const Saida inexistente = Cli({"reconstruir", tmp_ / "nao-existe.fdb"});
  EXPECT_EQ(inexistente.codigo, 2);
  EXPECT_NE(inexistente.texto.find("Arquivo não existe: " + tmp_ / "nao-existe.fdb"), std::string::npos);
}

TEST_F(SalvabaseCliReal, FalhasDaoCodigosDistintos)
{
  const Saida ausente = Cli({"verificar", tmp_ / "nao-existe.fdb"});
  EXPECT_EQ(ausente.codigo, 2);
  EXPECT_EQ(ausente.texto, "Arquivo " + tmp_ / "nao-existe.fdb" + " não existe.\r\n");

  GravarArquivo(tmp_ / "copia.fbk", "x");
  const Saida backup = Cli({"recuperar", tmp_ / "copia.fbk"});
  EXPECT_EQ(backup.codigo, 2);
  EXPECT_EQ(backup.texto, "Este recurso só funciona para base de dados, não bakcups\r\n");

  // Um gfix da versão certa que não pode ser executado.
  CopiarArquivo(ProcurarNoPath("gfix"), tmp_ / "gfix", false);
  ::chmod((tmp_ / "gfix").c_str(), 0644);
  const Saida semGfix = Cli({"verificar", banco_, "--gfix", tmp_ / "gfix"});
  EXPECT_EQ(semGfix.codigo, 2) << semGfix.texto;
  EXPECT_NE(semGfix.texto.find("Não foi possível iniciar \"" + tmp_ / "gfix" + "\""), std::string::npos);
  EXPECT_EQ(semGfix.texto.find("Nenhum erro"), std::string::npos);

  // Um gbak de outra versão sem cópia versionada do gfix: os avisos, e nada roda.
  GravarArquivo(tmp_ / "gbak", std::string("\x7f"
                                           "ELF",
                                           4) +
                                   "LI-V9.9.9.9 Firebird 9.9");
  const Saida versao = Cli({"verificar", banco_, "--gbak", tmp_ / "gbak"});
  EXPECT_EQ(versao.codigo, 2);
  EXPECT_EQ(versao.texto.rfind("A versão do arquivo " + ProcurarNoPath("gfix") + " é ", 0), 0u)
      << versao.texto;
  EXPECT_NE(versao.texto.find(" e esperava-se 9.9.9.9 que é a versão do arquivo " + tmp_ / "gbak"),
            std::string::npos);
  EXPECT_EQ(versao.texto.find("-v -full"), std::string::npos);

  std::string dados = LerArquivoBinario(banco_);
  // Overwriting the start of the database with filler bytes leaves gfix and gbak nothing to work
  // from, so recovery must end with exit 1 and the "Impossível recuperar" report.
  std::fill(dados.begin(), dados.begin() + 4096, '\xA5');
  GravarArquivo(banco_, dados);
  const Saida irrecuperavel = Cli({"recuperar", banco_});
  EXPECT_EQ(irrecuperavel.codigo, 1);
  EXPECT_NE(irrecuperavel.texto.find("\r\nImpossível recuperar:\r\n\r\n"), std::string::npos);
}
