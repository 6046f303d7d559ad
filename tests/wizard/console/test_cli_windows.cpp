// salvabase-cli.exe de ponta a ponta, com ferramentas de teste no lugar do gfix e do gbak.
#include "auxiliares/arquivos_teste.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Saida = SaidaProcesso;

// Forwards to RodarProcesso; the tests read the exit code from codigo and the captured console
// text from texto.
Saida Rodar(const std::string& programa, const std::vector<std::string>& args,
            const std::vector<VariavelAmbiente>& ambiente)
{
  return RodarProcesso(programa, args, ambiente);
}

} // namespace

// Runs the CLI binary with the fake gfix and gbak on every call, so the tool output and exit codes
// are known in advance and the whole console transcript can be compared byte for byte.
class ConsoleWindows : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The folder name has a space and accented characters, so every path must survive argument
    // quoting and the echoed command lines in the output.
    pasta_ = tmp_ / "dados ação";
    // u8path makes the UTF-8 bytes of pasta_ be read as UTF-8 and not as the local code page, so
    // the folder created is the one the CLI is told about.
    std::filesystem::create_directory(std::filesystem::u8path(pasta_));
    // Backslash separators because the expected transcripts below hold the same strings verbatim.
    banco_ = pasta_ + "\\base.fdb";
    registro_ = tmp_ / "chamadas.log";
    // The password has a space and a non-ASCII character; FALSA_REGISTRO tells the fake tools
    // which log to append to, and the test reads that log back at the end.
    ambiente_ = {{"ISC_PASSWORD", "senha ç secreta"}, {"FALSA_REGISTRO", registro_}};
  }
  // args is taken by value so the tool options can be appended without touching the caller's list;
  // they always come after the action and the database.
  Saida Cli(std::vector<std::string> args)
  {
    args.insert(args.end(), {"--gfix", GFIX_FALSO, "--gbak", GBAK_FALSO});
    return Rodar(SALVABASE_CLI, args, ambiente_);
  }
  PastaTemporaria tmp_;
  std::string pasta_, banco_, registro_;
  std::vector<VariavelAmbiente> ambiente_;
};

TEST_F(ConsoleWindows, VerificarERecuperarDePontaAPonta)
{
  // The fake tools react to the file's contents, so rewriting the same path is enough to switch
  // between a clean and a damaged database.
  GravarArquivo(banco_, "dados LIMPO");
  const Saida limpa = Cli({"verificar", banco_});
  EXPECT_EQ(limpa.codigo, 0) << limpa.texto;
  // The echoed gfix command shows the password as six asterisks, and every line ends in CRLF.
  EXPECT_EQ(limpa.texto,
            std::string(GFIX_FALSO) + " -v -full " + banco_ +
                " -user SYSDBA -password ******\r\nNenhum erro detectado na base. Caso responda que "
                "há erro, o sistema realizará um backup e restauração.\r\n");

  GravarArquivo(banco_, "dados DANIFICADO");
  const Saida danificada = Cli({"verificar", banco_});
  // Exit code 1 here means a problem was found, which is not the same as failing to run the check.
  EXPECT_EQ(danificada.codigo, 1);
  EXPECT_NE(danificada.texto.find("Prossiga a recuperação!\r\n\r\nSummary of validation errors"),
            std::string::npos)
      << danificada.texto;

  // The page size given here must reach the gbak restore as -PAGE_SIZE 16384, as the expected
  // transcript shows.
  const Saida recuperada = Cli({"recuperar", banco_, "--page-size", "16384"});
  EXPECT_EQ(recuperada.codigo, 0) << recuperada.texto;
  const std::string novo = pasta_ + "\\baseNOVO.fdb";
  const std::string fbk = pasta_ + "\\base.fbk";
  // Expected order: copy before repair, gfix mend, one backup attempt, one restore attempt into a
  // name ending in .salvabase-incompleto, and then the final line, which is printed twice.
  const std::string esperado =
      "Aguarde... tentanto recuperar.\r\n"
      "Copiando o banco antes do reparo. Aguarde...\r\n"
      "Cópia do banco antes do reparo em: " +
      pasta_ + "\\baseANTES_REPARO.fdb\r\n" + "Gfix. Aguarde...\r\n" + std::string(GFIX_FALSO) +
      " -mend -full -ignore " + banco_ + " -user SYSDBA -password ******\r\n" +
      "Gbak backup tentativa(1). Aguarde...\r\n" + GBAK_FALSO + " -backup -ignore " + banco_ + " " + fbk +
      " -USER SYSDBA -PAS ****** -v -y " + fbk + ".log\r\n" + "Gbak restaurar tentativa(1). Aguarde...\r\n" +
      GBAK_FALSO + " -c " + fbk + " " + novo +
      ".salvabase-incompleto -USER SYSDBA -PAS ****** -PAGE_SIZE 16384 -v -y " + novo +
      ".log\r\n\r\nBanco de dados restaurado em: " + novo + "\r\nBanco de dados restaurado em: " + novo +
      "\r\n";
  EXPECT_EQ(recuperada.texto, esperado);
  // The new database holds what the fake restore wrote, including the page size it received, at
  // the final name without the temporary suffix.
  EXPECT_EQ(LerArquivoBinario(novo), "dados REPARADOPAGE_SIZE=16384\n");
  // The copy taken before the repair keeps the damaged bytes exactly.
  EXPECT_EQ(LerArquivoBinario(pasta_ + "\\baseANTES_REPARO.fdb"), "dados DANIFICADO");

  // A senha chegou a cada ferramenta pelo ambiente e nunca pelos argumentos.
  const std::string chamadas = LerArquivoBinario(registro_);
  // Counts every occurrence of the password anywhere in the log, whether in an argument line or in
  // an environment line.
  std::size_t comSenha = 0;
  for (std::size_t p = chamadas.find("senha ç secreta"); p != std::string::npos;
       p = chamadas.find("senha ç secreta", p + 1))
    ++comSenha;
  // Counts only the environment-form lines; if the two counts are equal, the password never showed
  // up in any argument list.
  std::size_t noAmbiente = 0;
  for (std::size_t p = chamadas.find(" ISC_PASSWORD=senha ç secreta\n"); p != std::string::npos;
       p = chamadas.find(" ISC_PASSWORD=senha ç secreta\n", p + 1))
    ++noAmbiente;
  EXPECT_EQ(comSenha, noAmbiente);
  EXPECT_EQ(noAmbiente, 5u) << chamadas; // duas verificações, reparo, backup e restauração
}

TEST_F(ConsoleWindows, BackupsQueFalhamEFerramentaAusente)
{
  // With this content each backup attempt fails, so the run is expected to reach the third attempt
  // and then give up without creating baseNOVO.fdb.
  GravarArquivo(banco_, "ILEGIVEL");
  const Saida r = Cli({"recuperar", banco_});
  EXPECT_EQ(r.codigo, 1) << r.texto;
  EXPECT_NE(r.texto.find("Gbak backup tentativa(3). Aguarde..."), std::string::npos);
  EXPECT_NE(r.texto.find("\r\nImpossível recuperar:\r\n\r\ngbak: ERROR:internal Firebird consistency check"),
            std::string::npos)
      << r.texto;
  EXPECT_FALSE(ArquivoExiste(pasta_ + "\\baseNOVO.fdb"));

  // Calls Rodar directly because Cli would append the fake gfix after this one. A gfix path that
  // does not exist must end with code 2 and a single line of text.
  const Saida ausente = Rodar(SALVABASE_CLI, {"verificar", banco_, "--gfix", tmp_ / "gfix.exe"}, ambiente_);
  EXPECT_EQ(ausente.codigo, 2);
  EXPECT_EQ(ausente.texto, "Arquivo " + tmp_ / "gfix.exe" + " não existe.\r\n");
}

TEST_F(ConsoleWindows, FalhasDasFerramentasNuncaViramSucesso)
{
  // Each case gives an action, the file content that drives the fake tools, the expected exit code
  // and an excerpt of the report.
  struct
  {
    const char* acao;
    const char* banco;
    int codigo;
    const char* trecho;
  } casos[] = {
      // O gfix não abre o banco (o servidor o segura): nem limpo, nem com problema.
      {"verificar", "dados PRESO", 3, "Não foi possível verificar a base:\r\n\r\nI/O error during \"lock\""},
      // Disco cheio: o gbak sai com 1 sem dizer nada.
      {"reconstruir", "dados CALADO", 1, "Impossível recuperar:\r\n\r\ngbak terminou com código 1"},
      {"recuperar", "dados CALADO", 1, "Impossível restaurar backup:\r\n\r\ngbak terminou com código 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.acao);
    // All cases reuse the same database path, so each case first rewrites its content.
    GravarArquivo(banco_, c.banco);
    const Saida s = Cli({c.acao, banco_, "--sem-copia"});
    EXPECT_EQ(s.codigo, c.codigo) << s.texto;
    EXPECT_NE(s.texto.find(c.trecho), std::string::npos) << s.texto;
    // The operator's file must be unchanged byte for byte after every failure.
    EXPECT_EQ(LerArquivoBinario(banco_), c.banco);
    // None of the temporary or result names may be left behind in the folder.
    for (const char* f : {"\\base.fdb.salvabase-incompleto", "\\baseVELHO.fdb", "\\baseNOVO.fdb",
                          "\\baseNOVO.fdb.salvabase-incompleto"})
      EXPECT_FALSE(ArquivoExiste(pasta_ + f)) << f;
  }
}
