// O executor e a leitura de logs contra gfix e gbak de verdade, em bancos criados aqui.
#include "auxiliares/firebird_teste.h"
#include "plataforma/arquivos.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

class FerramentasReais : public ::testing::Test
{
protected:
  // The database name contains a space, quotes and an accent, so any quoting or splitting by the
  // executor would break every call below.
  void SetUp() override
  {
    EXIGIR_FERRAMENTAS_FIREBIRD();
    gfix_ = ProcurarNoPath("gfix");
    gbak_ = ProcurarNoPath("gbak");
    // Nome com espaço, aspas e acento: tem de chegar inteiro às ferramentas.
    banco_ = tmp_ / "base d'água \"teste\".fdb";
    CriarBancoTeste(banco_, 3000);
  }
  // Because of -y, gbak writes its messages to fbk plus ".log", so the returned console text is
  // expected to be empty on success.
  std::string Backup(const std::string& fbk)
  {
    return ExecutarComando(gbak_, {"-backup", banco_, fbk, "-USER", "SYSDBA", "-v", "-y", fbk + ".log"})
        .texto;
  }
  PastaTemporaria tmp_;
  std::string gfix_, gbak_, banco_;
};

TEST_F(FerramentasReais, GfixValidacaoLimpaEDanificada)
{
  EXPECT_EQ(ExecutarComando(gfix_, {"-v", "-full", banco_, "-user", "SYSDBA"}).texto, "");
  // Validation of the intact database prints nothing. After three data pages are damaged, the
  // output carries the validation summary, with CRLF line endings from the executor.
  ASSERT_EQ(DanificarPaginasDeDados(banco_, 3), 3);
  const std::string texto = ExecutarComando(gfix_, {"-v", "-full", banco_, "-user", "SYSDBA"}).texto;
  EXPECT_NE(texto.find("Summary of validation errors"), std::string::npos) << texto;
  EXPECT_NE(texto.find("\r\n"), std::string::npos);
}

TEST_F(FerramentasReais, GbakEscreveOLogQueLerErrosLogLe)
{
  const std::string fbk = tmp_ / "limpo.fbk";
  EXPECT_EQ(Backup(fbk), "");
  ASSERT_TRUE(ArquivoExiste(fbk + ".log"));
  // The clean log does contain "gbak:" lines, yet LerErrosLog returns nothing for it, so only
  // error lines are picked out.
  EXPECT_EQ(LerErrosLog(fbk + ".log"), "");
  EXPECT_NE(LerArquivoBinario(fbk + ".log").find("gbak:"), std::string::npos);

  ASSERT_GT(DanificarPaginasDeDados(banco_, 3), 0);
  const std::string ruim = tmp_ / "danificado.fbk";
  Backup(ruim);
  const std::string erros = LerErrosLog(ruim + ".log");
  // The extracted errors begin with the gbak error prefix and contain no blank lines.
  EXPECT_EQ(erros.rfind("gbak: ERROR:", 0), 0u) << erros;
  EXPECT_EQ(erros.find("\r\n\r\n"), std::string::npos);
}

TEST_F(FerramentasReais, ASenhaChegaAoServidorPeloAmbienteDoFilho)
{
  const char* senha = std::getenv("ISC_PASSWORD");
  // The password comes from this process's environment and is skipped without it or without a
  // reachable server.
  if (!senha || !ServidorNoAr())
    GTEST_SKIP() << "servidor Firebird em 127.0.0.1:3050 com ISC_PASSWORD conhecida (scripts/testar.sh)";
  // The "localhost:" prefix makes gfix authenticate through the server, so the ISC_USER and
  // ISC_PASSWORD given in the child's environment decide the result. The wrong password must
  // produce a message mentioning "password".
  const std::string remoto = "localhost:" + banco_;
  OpcoesExecucao certa;
  certa.ambiente = {{"ISC_USER", "SYSDBA"}, {"ISC_PASSWORD", senha}};
  EXPECT_EQ(ExecutarComando(gfix_, {"-v", "-full", remoto}, certa).texto, "");
  OpcoesExecucao errada;
  errada.ambiente = {{"ISC_USER", "SYSDBA"}, {"ISC_PASSWORD", std::string(senha) + "-errada"}};
  const std::string texto = ExecutarComando(gfix_, {"-v", "-full", remoto}, errada).texto;
  EXPECT_NE(texto.find("password"), std::string::npos) << texto;
}
