// Verificação e recuperação do núcleo contra gfix e gbak reais, em bancos criados aqui.
#include "auxiliares/banco_assistente.h"
#include "plataforma/processo.h"
#include "wizard/assistente.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

// Fixture that skips without the Firebird tools and calls Preparar with text holding a shell
// substitution, both quote kinds and accented letters, plus kLinhas rows.
class Recuperacao : public BancoAssistente
{
protected:
  void SetUp() override
  {
    EXIGIR_FERRAMENTAS_FIREBIRD();
    Preparar("dados $(touch x) 'a' \"b\" ação", kLinhas);
  }

  // Um gbak de mentira por cima do real: o real roda, e a restauração com índices "falha".
  std::string GbakQueFalhaARestauracao()
  {
    // The script runs the real gbak with all arguments first. It then prints a fake ERROR line
    // only when the arguments contain " -c " without " -c -I ". A restore with indices therefore
    // "fails" after writing its output, while the index-less restore passes untouched.
    const std::string caminho = tmp_ / "gbak-embrulho";
    GravarArquivo(
        caminho,
        "#!/bin/sh\n\"" + ProcurarNoPath("gbak") +
            "\" \"$@\"\n"
            "case \" $* \" in *\" -c -I \"*) ;; *\" -c \"*) echo 'gbak: ERROR:falha do teste' ;; esac\n");
    ::chmod(caminho.c_str(), 0755);
    // The 0755 mode is needed so the wizard can execute the script.
    return caminho;
  }

  // With 3000 rows, damaging three pages loses some rows but leaves more than 80 percent, as
  // asserted later.
  static constexpr int kLinhas = 3000;
};

TEST_F(Recuperacao, VerificacaoLimpaEDanificada)
{
  // On a clean database the answer recorded in the interface is Nao, and the last memo line shows
  // the gfix command with the password masked.
  EXPECT_EQ(assistente_.Verificar(), ResultadoVerificacao::SemErro);
  EXPECT_EQ(ui_.resposta, Resposta::Nao);
  ASSERT_EQ(ui_.mensagens.size(), 1u);
  EXPECT_EQ(ui_.mensagens[0].first, "Nenhum erro detectado na base. Caso responda que há erro, o sistema "
                                    "realizará um backup e restauração.");
  EXPECT_EQ(ui_.memo.back(), ui_.campos.gfix + " -v -full " + banco_ + " -user SYSDBA -password ******");
  EXPECT_EQ(assistente_.Locais().FGDBcp, banco_);

  DanificarPaginasDeDados(banco_, 3);
  // Damage makes gfix report errors; the message must start with the fixed warning, include gfix's
  // summary and leave the cursor restored to 0.
  EXPECT_EQ(assistente_.Verificar(), ResultadoVerificacao::ComProblema);
  EXPECT_EQ(ui_.resposta, Resposta::Sim);
  const std::string& m = ui_.mensagens.back().first;
  EXPECT_EQ(m.rfind("Esta base está com problema. Prossiga a recuperação!\r\n\r\n", 0), 0u) << m;
  EXPECT_NE(m.find("Summary of validation errors"), std::string::npos) << m;
  EXPECT_EQ(ui_.cursor, 0);
}

TEST_F(Recuperacao, BancoDanificadoViraBancoNovoLimpoComQuaseTodasAsLinhas)
{
  DanificarPaginasDeDados(banco_, 3);
  const std::string antesDoReparo = LerArquivoBinario(banco_);
  EXPECT_EQ(assistente_.Arrumar(), ResultadoRecuperacao::Restaurado);

  const std::string fbk = pasta_ + "/base.fbk";
  const std::string novo = pasta_ + "/baseNOVO.fdb";
  const std::string copia = pasta_ + "/baseANTES_REPARO.fdb";
  const std::string& gfix = ui_.campos.gfix;
  const std::string& gbak = ui_.campos.gbak;
  // Rows are counted from the restored database, so the expected memo can hold the exact per-table
  // count.
  const long linhas = ContarLinhas(novo);
  const std::vector<std::string> esperado = {
      "Aguarde... tentanto recuperar.",
      "Copiando o banco antes do reparo. Aguarde...",
      "Cópia do banco antes do reparo em: " + copia,
      "Gfix. Aguarde...",
      gfix + " -mend -full -ignore " + banco_ + " -user SYSDBA -password ******",
      "Gbak backup tentativa(1). Aguarde...",
      gbak + " -backup -ignore " + banco_ + " " + fbk + " -USER SYSDBA -PAS ****** -v -y " + fbk + ".log",
      "Gbak restaurar tentativa(1). Aguarde...",
      // O gbak escreve num nome incompleto; o banco novo só toma o seu nome depois.
      gbak + " -c " + fbk + " " + novo +
          ".salvabase-incompleto -USER SYSDBA -PAS ****** -PAGE_SIZE 8192 -v -y " + novo + ".log",
      "",
      "Banco de dados restaurado em: " + novo,
      "Linhas restauradas por tabela:",
      "  T: " + std::to_string(linhas),
      "Total: " + std::to_string(linhas) + " linhas em 1 tabela(s)",
  };
  // With the fixture's default page-size choice, the restore passes -PAGE_SIZE 8192. The copy made
  // before the repair is listed before any gfix step.
  EXPECT_EQ(ui_.memo, esperado);
  ASSERT_EQ(ui_.mensagens.size(), 1u);
  EXPECT_EQ(ui_.mensagens[0].first, "Banco de dados restaurado em: " + novo);
  EXPECT_EQ(ui_.cursor, 0);

  EXPECT_EQ(ExecutarComando(gfix, {"-v", "-full", novo}).texto, "");
  // Some rows are lost on the damaged pages, but more than 8/10 of the 3000 (2400) must survive.
  EXPECT_GT(linhas, kLinhas * 8 / 10);
  EXPECT_LT(linhas, kLinhas);
  EXPECT_EQ(TamanhoPagina(novo), 8192u);
  for (const auto& f : {banco_, fbk, fbk + ".log", novo + ".log"})
    EXPECT_TRUE(ArquivoExiste(f)) << f;
  // The temporary ".salvabase-incompleto" name must be gone once the new database has taken its
  // name.
  EXPECT_FALSE(ArquivoExiste(novo + ".salvabase-incompleto"));
  // A cópia tem o banco como estava antes de o gfix mexer nele.
  EXPECT_EQ(LerArquivoBinario(copia), antesDoReparo);
}

TEST_F(Recuperacao, TamanhoDePaginaMantidoOuNovo)
{
  struct
  {
    int indice;
    const char* trecho;
    unsigned pagina;
  } casos[] = {{0, " -PAS ****** -v -y ", 4096}, {3, " -PAS ****** -PAGE_SIZE 16384 -v -y ", 16384}};
  for (const auto& c : casos) {
    ui_.campos.indicePageSize = c.indice;
    ASSERT_EQ(assistente_.Arrumar(), ResultadoRecuperacao::Restaurado);
    // The restore command is the memo line right after the first restore-attempt label.
    const auto passo = std::find(ui_.memo.begin(), ui_.memo.end(), "Gbak restaurar tentativa(1). Aguarde...");
    ASSERT_NE(passo, ui_.memo.end());
    const std::string& restauracao = *(passo + 1);
    // Index 0 adds no -PAGE_SIZE and keeps the database's 4096; index 3 adds -PAGE_SIZE 16384.
    EXPECT_NE(restauracao.find(c.trecho), std::string::npos) << restauracao;
    EXPECT_EQ(TamanhoPagina(assistente_.Locais().FGDBnw), c.pagina);
  }
}

TEST_F(Recuperacao, TresBackupsFalhosTerminamNoMemoSemMensagem)
{
  // Cabeçalho destruído: nenhum gbak consegue abrir o banco.
  std::string dados = LerArquivoBinario(banco_);
  // Overwrites the first 4096 bytes with 0xA5, so every backup attempt fails to open the database.
  for (std::size_t i = 0; i < 4096; ++i)
    dados[i] = static_cast<char>(0xA5);
  GravarArquivo(banco_, dados);
  EXPECT_EQ(assistente_.Arrumar(), ResultadoRecuperacao::ImpossivelRecuperar);

  int tentativas = 0;
  for (const auto& l : ui_.memo)
    tentativas += l.rfind("Gbak backup tentativa(", 0) == 0;
  // Exactly three backup attempts are expected. The third uses -ignore -garbage -limbo and its
  // command sits two lines above "Impossível recuperar:".
  EXPECT_EQ(tentativas, 3);
  EXPECT_NE(std::find(ui_.memo.begin(), ui_.memo.end(), "Gbak backup tentativa(3). Aguarde..."),
            ui_.memo.end());
  const auto fim = std::find(ui_.memo.begin(), ui_.memo.end(), "Impossível recuperar:");
  ASSERT_NE(fim, ui_.memo.end());
  EXPECT_EQ(*(fim - 1), "");
  ASSERT_NE(fim + 1, ui_.memo.end());
  EXPECT_EQ(*(fim + 1), "");
  ASSERT_NE(fim + 2, ui_.memo.end());
  // The block is a blank line, the title, a blank line and then the gbak error text containing
  // "ERROR:".
  EXPECT_NE((fim + 2)->find("ERROR:"), std::string::npos) << *(fim + 2);
  EXPECT_NE((fim - 2)->find(" -backup -ignore -garbage -limbo "), std::string::npos) << *(fim - 2);
  // This failure ends only in the memo, with no message box, and the operator's file stays byte
  // for byte as written.
  EXPECT_TRUE(ui_.mensagens.empty());
  EXPECT_TRUE(ArquivoExiste(pasta_ + "/base.fbk.log"));
  EXPECT_FALSE(ArquivoExiste(pasta_ + "/baseNOVO.fdb"));
  EXPECT_EQ(LerArquivoBinario(banco_), dados) << "o banco do operador foi alterado";
}

TEST_F(Recuperacao, SoARestauracaoSemIndicesFuncionaENenhumBancoNovoFica)
{
  ui_.campos.gbak = GbakQueFalhaARestauracao();
  // The indexed restore fails through the wrapper and the index-less second attempt succeeds, yet
  // the result is RestauravelPeloSuporte. Neither restored database is left behind, only their
  // logs.
  EXPECT_EQ(assistente_.Arrumar(), ResultadoRecuperacao::RestauravelPeloSuporte);
  const std::string texto = "Banco de dados poderá ser restaurado manualmente pelo suporte.";
  ASSERT_EQ(ui_.mensagens.size(), 1u);
  EXPECT_EQ(ui_.mensagens[0].first, texto);
  EXPECT_EQ(ui_.memo.back(), texto);
  const auto erro = std::find(ui_.memo.begin(), ui_.memo.end(), "gbak: ERROR:falha do teste");
  ASSERT_NE(erro, ui_.memo.end());
  EXPECT_EQ(*(erro - 1), "");
  const auto passo2 = std::find(erro, ui_.memo.end(),
                                "Gbak restaurar tentativa(2) (Índices desativados) não deverá ser utilizada "
                                "em produção. Aguarde...");
  ASSERT_NE(passo2, ui_.memo.end());
  EXPECT_NE((passo2 + 1)->find(" -c -I "), std::string::npos);
  const std::string novo = pasta_ + "/baseNOVO.fdb";
  const std::string semIndices = pasta_ + "/baseNOVOSemIndices_nao_utilizar.fdb";
  EXPECT_FALSE(ArquivoExiste(novo));
  EXPECT_FALSE(ArquivoExiste(semIndices));
  EXPECT_TRUE(ArquivoExiste(novo + ".log"));
  EXPECT_TRUE(ArquivoExiste(semIndices + ".log"));
  EXPECT_TRUE(ArquivoExiste(banco_));
}

TEST_F(Recuperacao, RecusasEFerramentaAusente)
{
  ui_.campos.gdb = pasta_ + "/copia.FBK";
  // Unary + turns each captureless lambda into a plain function pointer, so both fit one
  // initializer_list.
  for (const auto& acao : {+[](Assistente& a) { a.Verificar(); }, +[](Assistente& a) { a.Recuperar(); }}) {
    try {
      acao(assistente_);
      ADD_FAILURE() << "backup aceito";
    } catch (const ErroAssistente& e) {
      EXPECT_STREQ(e.what(), "Este recurso só funciona para base de dados, não bakcups");
    }
  }
  // Both refusals happen before the cursor is ever changed.
  EXPECT_EQ(ui_.trocasCursor, 0);

  // Um gfix que não inicia nunca vira "Nenhum erro detectado".
  ui_.campos.gdb = banco_;
  ui_.campos.gfix = pasta_ + "/gfix-ausente";
  // A gfix that cannot start must raise ErroIniciarProcesso rather than report a clean database,
  // and no message is shown.
  EXPECT_THROW(assistente_.Verificar(), ErroIniciarProcesso);
  EXPECT_TRUE(ui_.mensagens.empty());
  EXPECT_EQ(ui_.cursor, 0);
}

TEST_F(Recuperacao, CaminhoRelativoQueComecaComTracoNaoViraChave)
{
  CopiarArquivo(banco_, pasta_ + "/-base.fdb", true);
  const std::string antes = std::filesystem::current_path().string();
  // Runs inside pasta_ so "-base.fdb" is a relative path. The old directory is restored right
  // after the call, before any check.
  std::filesystem::current_path(pasta_);
  ui_.campos.gdb = "-base.fdb";
  const ResultadoVerificacao resultado = assistente_.Verificar();
  std::filesystem::current_path(antes);
  EXPECT_EQ(resultado, ResultadoVerificacao::SemErro) << ui_.mensagens.back().first;
  // The path reaches gfix as "./-base.fdb", so it cannot be read as an option.
  EXPECT_NE(ui_.memo.back().find(" -v -full ./-base.fdb -user "), std::string::npos) << ui_.memo.back();
}
