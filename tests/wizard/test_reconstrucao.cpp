// Reconstrução, cópia segura, restauração, local remoto e "Arrumar" com o gbak real.
#include "auxiliares/banco_assistente.h"
#include "plataforma/versao.h"
#include "wizard/assistente.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Fixture that skips when the Firebird tools are absent and prepares the database through Preparar
// with text holding ç and single quotes and kLinhas rows.
class Reconstrucao : public BancoAssistente
{
protected:
  void SetUp() override
  {
    EXIGIR_FERRAMENTAS_FIREBIRD();
    Preparar("dados ç 'x'", kLinhas);
  }
  // Só leitura: o backup do gbak não toca nem no cabeçalho, e "intacto" pode ser byte a byte.
  void SomenteLeitura()
  {
    // An ASSERT, so the test stops here if gfix printed anything rather than comparing bytes of a
    // database that may not be read-only.
    ASSERT_EQ(ExecutarComando(ui_.campos.gfix, {"-mode", "read_only", banco_, "-user", "SYSDBA"}).texto, "");
  }

  static constexpr int kLinhas = 700;
};

TEST_F(Reconstrucao, ReconstruirComNovaPaginaGuardaOVelhoEASegundaAfastaOsAnteriores)
{
  SomenteLeitura();
  const std::string original = LerArquivoBinario(banco_);
  // Index 3 shows up in the restore command as -PAGE_SIZE 16384.
  ui_.campos.indicePageSize = 3;
  ASSERT_EQ(assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar"),
            ResultadoReconstrucao::Reconstruido);
  const std::string fbk = Em("base.fbk"), velho = Em("baseVELHO.fdb"), gbak = ui_.campos.gbak;
  const std::vector<std::string> esperado = {
      "",
      "",
      "Gbak backup. Aguarde...",
      gbak + " -backup " + banco_ + " " + fbk + " -USER SYSDBA -PAS ****** -v -y " + fbk + ".log",
      "",
      "Backup em " + fbk,
      "",
      "Gbak restaurar. Aguarde...",
      gbak + " -c " + fbk + " " + banco_ +
          ".salvabase-incompleto -USER SYSDBA -PAS ****** -PAGE_SIZE 16384 -v -y " + banco_ + ".log",
      // O original só sai do caminho depois que o novo ficou completo.
      "",
      "Arquivo original em:" + velho,
      "",
      "Banco de dados reconstruido em: " + banco_,
      "Linhas restauradas por tabela:",
      "  T: " + std::to_string(kLinhas),
      "Total: " + std::to_string(kLinhas) + " linhas em 1 tabela(s)",
      "",
  };
  ASSERT_EQ(ui_.memo.size(), esperado.size());
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    if (i == 1)
      EXPECT_EQ(ui_.memo[i].rfind("&Reconstruir ou restaurar ", 0), 0u) << ui_.memo[i];
    else if (i + 1 == esperado.size())
      EXPECT_EQ(ui_.memo[i].rfind(" fim ", 0), 0u) << ui_.memo[i];
    else
      EXPECT_EQ(ui_.memo[i], esperado[i]) << "linha " << i;
  }
  ASSERT_EQ(ui_.mensagens.size(), 1u);
  EXPECT_EQ(ui_.mensagens[0], std::make_pair("Banco de dados reconstruido em: " + banco_, Icone::Nenhum));
  // The database moved to baseVELHO.fdb must equal, byte for byte, the file read before the run,
  // which is possible only because the database was made read-only.
  EXPECT_TRUE(LerArquivoBinario(velho) == original) << "o banco guardado não é o original";
  EXPECT_EQ(TamanhoPagina(banco_), 16384u);
  EXPECT_EQ(ContarLinhas(banco_), kLinhas);
  for (const auto& f : {fbk, fbk + ".log", banco_ + ".log"})
    EXPECT_TRUE(ArquivoExiste(f)) << f;

  // A segunda: backup, log, banco velho e log da restauração anteriores vão para nomes livres.
  ui_.campos.indicePageSize = 0;
  ASSERT_EQ(assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "Backup/Restore"),
            ResultadoReconstrucao::Reconstruido);
  // The previous files move to "_1" names, inserted before the last extension: base.fbk.log
  // becomes base.fbk_1.log. The new run then takes the plain names again.
  for (const char* f : {"base_1.fbk", "base.fbk_1.log", "baseVELHO_1.fdb", "base.fdb_1.log", "base.fbk",
                        "base.fbk.log", "baseVELHO.fdb", "base.fdb", "base.fdb.log"})
    EXPECT_TRUE(ArquivoExiste(Em(f))) << f;
  EXPECT_EQ(TamanhoPagina(banco_), 16384u) << "Manter o mesmo";
}

TEST_F(Reconstrucao, DuasCopiasSegurasDeixamOBancoIntacto)
{
  SomenteLeitura();
  const std::string original = LerArquivoBinario(banco_);
  // Each safe copy goes to the next free name, base_1.fdb and then base_2.fdb. The original keeps
  // its path and its content.
  for (const char* novo : {"base_1.fdb", "base_2.fdb"}) {
    ASSERT_EQ(assistente_.Reconstruir(BotaoReconstrucao::CopiaSegura, "&Copia segura"),
              ResultadoReconstrucao::Reconstruido);
    EXPECT_EQ(assistente_.Locais().FGDBnw, Em(novo));
    EXPECT_EQ(ContarLinhas(Em(novo)), kLinhas);
    EXPECT_TRUE(ArquivoExiste(Em(novo) + ".log"));
  }
  EXPECT_TRUE(LerArquivoBinario(banco_) == original) << "a cópia segura mexeu no banco";
  for (const auto& l : ui_.memo)
    EXPECT_EQ(l.find("Arquivo original em:"), std::string::npos);
}

TEST_F(Reconstrucao, RestaurarBackupGuardaOBancoAnteriorEGbkViraGdb)
{
  // Makes a real backup with gbak so the wizard has a .fbk to restore, plus an upper-case .GBK
  // copy for the second case.
  ASSERT_EQ(ExecutarComando(ui_.campos.gbak, {"-backup", banco_, Em("base.fbk")}).texto, "");
  CopiarArquivo(Em("base.fbk"), Em("outra.GBK"), true);
  const std::string anterior = LerArquivoBinario(banco_);

  ui_.campos.gdb = Em("base.fbk");
  ASSERT_EQ(assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar"),
            ResultadoReconstrucao::Reconstruido);
  // Restoring a backup over an existing base.fdb saves that database as base_1.fdb and makes no
  // new backup.
  EXPECT_TRUE(LerArquivoBinario(Em("base_1.fdb")) == anterior) << "o banco anterior não foi guardado";
  EXPECT_EQ(ContarLinhas(banco_), kLinhas);
  for (const auto& l : ui_.memo)
    EXPECT_EQ(l.find("Gbak backup"), std::string::npos) << "um backup foi feito na restauração";

  ui_.campos.gdb = Em("outra.GBK");
  ASSERT_EQ(assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar"),
            ResultadoReconstrucao::Reconstruido);
  // The upper-case .GBK extension turns into .gdb for the restored database.
  EXPECT_EQ(ContarLinhas(Em("outra.gdb")), kLinhas);
}

TEST_F(Reconstrucao, RestauracaoQueFalhaNuncaTiraOOriginalDoSeuCaminho)
{
  // gbak real para tudo; a restauração "falha" depois de escrever o banco novo. Com a marca de
  // versão do gbak real no fim, o alinhamento de versões o aceita.
  const std::string embrulho = tmp_ / "gbak-falha";
  CopiarComVersaoDe(GBAK_QUE_FALHA, embrulho, ui_.campos.gbak);
  // The wrapper must report the same version as the real gbak, or version alignment would not
  // accept it.
  ASSERT_EQ(ObterVersaoArquivo(embrulho, false), ObterVersaoArquivo(ui_.campos.gbak, false));
  ui_.campos.gbak = embrulho;
  SomenteLeitura();
  const std::string original = LerArquivoBinario(banco_);

  ASSERT_EQ(assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar"),
            ResultadoReconstrucao::FalhaRestauracao);
  // The failed restore must leave the original at the production path. The half-written database
  // and the renames asserted below must not exist.
  EXPECT_TRUE(LerArquivoBinario(banco_) == original) << "o caminho de produção não tem o original";
  // O banco que o gbak escreveu nunca tomou um nome: foi apagado, e nada do operador se moveu.
  for (const char* f : {"baseVELHO.fdb", "base_1.fdb", "base.fdb.salvabase-incompleto"})
    EXPECT_FALSE(ArquivoExiste(Em(f))) << f;
  for (const auto& l : ui_.memo)
    EXPECT_EQ(l.find("Arquivo original em:"), std::string::npos) << l;
  EXPECT_EQ(ui_.mensagens.back().second, Icone::Erro);
  EXPECT_EQ(ui_.mensagens.back().first.rfind("Impossível recuperar:\r\n\r\n", 0), 0u);
}

TEST_F(Reconstrucao, LocalInexistenteBackupRemotoEArrumar)
{
  ui_.campos.gdb = pasta_ + "/nao-existe.fdb";
  // A local path that does not exist is reported both in the memo and in an error message, and
  // nothing is run.
  EXPECT_EQ(assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar"),
            ResultadoReconstrucao::ArquivoNaoExiste);
  EXPECT_EQ(ui_.memo.back(), "Arquivo não existe: " + ui_.campos.gdb);
  EXPECT_EQ(ui_.mensagens.back(), std::make_pair("Arquivo não existe: " + ui_.campos.gdb, Icone::Erro));

  ui_.campos.gdb = "servidor/3050:/dados/x.fbk";
  // The inner catch checks the message text and rethrows, so EXPECT_THROW still sees the
  // ErroAssistente.
  EXPECT_THROW(
      {
        try {
          assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar");
        } catch (const ErroAssistente& e) {
          EXPECT_STREQ(e.what(), "não é possível restaurar um backup remoto");
          throw;
        }
      },
      ErroAssistente);

  ui_.campos.gdb = pasta_ + "/base.FBK";
  // Arrumar refuses a backup file, even with an upper-case .FBK extension.
  EXPECT_THROW(assistente_.Arrumar(), ErroAssistente);
  ui_.campos.gdb = banco_;
  DanificarPaginasDeDados(banco_, 2);
  // After two damaged data pages, Arrumar restores to baseNOVO.fdb and leaves FGDBcp pointing at
  // the operator's database.
  EXPECT_EQ(assistente_.Arrumar(), ResultadoRecuperacao::Restaurado);
  EXPECT_EQ(ui_.resposta, Resposta::Sim);
  EXPECT_EQ(assistente_.Locais().FGDBcp, banco_);
  EXPECT_TRUE(ArquivoExiste(Em("baseNOVO.fdb")));
}

TEST_F(Reconstrucao, LocalRemotoPeloServidorVaiParaAPastaDoPrograma)
{
  std::string senha;
  // Needs a running server and ISC_PASSWORD; otherwise the test is skipped instead of failing.
  if (!ServidorNoAr() || !LerVariavelAmbiente("ISC_PASSWORD", senha))
    GTEST_SKIP() << "sem servidor Firebird em 127.0.0.1:3050 com ISC_PASSWORD conhecida (scripts/testar.sh)";
  for (const std::string prefixo : {"localhost:", "localhost/3050:"}) {
    SCOPED_TRACE(prefixo);
    // "localhost:" has 10 chars and "localhost/3050:" has 15, so only the port form gets "-porta".
    // The pid keeps parallel runs from sharing names.
    const std::string nome = "remoto-" + std::to_string(::getpid()) + (prefixo.size() > 10 ? "-porta" : "");
    const std::string servidor = tmp_ / (nome + ".fdb");
    CopiarArquivo(banco_, servidor, true);
    const std::string original = LerArquivoBinario(servidor);
    ui_.campos.gdb = prefixo + servidor;
    const std::string fbk = PastaDoPrograma() + nome + ".fbk";
    const std::string novo = PastaDoPrograma() + nome + ".fdb";
    // The result and row count are taken before the files are removed, and the files are removed
    // before the ASSERT. A failing case therefore still leaves nothing in the program folder.
    const auto r = assistente_.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar");
    const long linhas = ContarLinhas(novo);
    for (const auto& f : {fbk, fbk + ".log", novo, novo + ".log"})
      std::remove(f.c_str());
    ASSERT_EQ(r, ResultadoReconstrucao::Reconstruido) << ui_.mensagens.back().first;
    EXPECT_EQ(assistente_.Locais().FGBK, fbk);
    EXPECT_EQ(assistente_.Locais().FGDBnw, novo);
    EXPECT_EQ(linhas, kLinhas);
    // Counting the server copy's rows checks that the remote rebuild read it without changing it.
    EXPECT_EQ(ContarLinhas(servidor), kLinhas) << "o banco do servidor mudou";
  }
}
