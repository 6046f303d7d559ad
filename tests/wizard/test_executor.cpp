/*
 * Each test runs the helper ESCRITOR_BYTES through ExecutarComando and compares the returned text,
 * which arrives converted the way a terminal would show it. Bytes to write are sent to the helper
 * as hex, so NUL, CR and non-UTF-8 bytes pass through the argument list unchanged. Further cases
 * cover argument passing, extra environment, the per-chunk observer and the error raised when a
 * program cannot be started.
 */
#include "auxiliares/arquivos_teste.h"
#include "plataforma/erros.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

namespace {

// Turns each byte into two lowercase hex digits, high nibble first, so "\n" becomes "0a".
std::string Hex(const std::string& bytes)
{
  static const char* d = "0123456789abcdef";
  std::string h;
  for (unsigned char c : bytes)
    h += d[c >> 4], h += d[c & 15];
  return h;
}

// Builds the argument list for the helper's "hex" subcommand, one argument per block in order. A
// block starting with "2:" keeps that prefix outside the hex; the merge test uses it to mark the
// block that goes to the other stream.
std::string Capturar(const std::vector<std::string>& blocos)
{
  std::vector<std::string> args{"hex"};
  for (const auto& b : blocos)
    args.push_back(b.rfind("2:", 0) == 0 ? "2:" + Hex(b.substr(2)) : Hex(b));
  return ExecutarComando(ESCRITOR_BYTES, args).texto;
}

struct CasoConversao
{
  const char* nome;
  std::string saida;
  std::string esperado;
};

} // namespace

TEST(ExecutarComando, ConverteComoUmTerminal)
{
  // CR sends the cursor back to the start of the line, so only the last rewrite survives:
  // "12%\r50%\r100%\n" gives "100%\r\n". The rewrite replaces the whole line rather than
  // overlaying it ("abcdef\rXY" gives "XY"). A trailing CR discards the pending line, while
  // unterminated text without a CR is kept. Bytes that are not valid UTF-8 are read as Latin-1, so
  // 0xE9 becomes its two-byte UTF-8 form.
  const CasoConversao casos[] = {
      {"nada", "", ""},
      {"crlf", "abc\r\n", "abc\r\n"},
      {"lf", "abc\n", "abc\r\n"},
      {"progresso", "12%\r50%\r100%\n", "100%\r\n"},
      {"reescrita_curta", "abcdef\rXY\n", "XY\r\n"},
      {"cr_final_some", "abc\r", ""},
      {"cr_final_so_da_ultima", "ok\nabc\r", "ok\r\n"},
      {"sem_quebra_final", "ok\nabc", "ok\r\nabc"},
      {"so_lf_dobra", "\n\n\n", "\r\n\r\n\r\n"},
      {"cr_cr_lf", "abc\r\r\n", "abc\r\n"},
      {"nul_descartado", std::string("a\0b\0\nc", 6), "ab\r\nc"},
      {"latin1_vira_caractere", "caf\xE9\n", "caf\xC3\xA9\r\n"},
      {"utf8_fica", "a\xC3\xA7\xC3\xA3o\n", "a\xC3\xA7\xC3\xA3o\r\n"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Capturar({c.saida}), c.esperado) << c.nome;
}

TEST(ExecutarComando, NulNaoCortaOBlocoENadaMaisSePerde)
{
  // Além de um bloco de 1024 bytes: o texto depois do NUL chega inteiro.
  const std::string longo = "x" + std::string(1, '\0') + std::string(3000, 'y') + "\n";
  // The single line is longer than one 1024-byte read, so losing the bytes after the NUL would
  // show up here.
  EXPECT_EQ(Capturar({longo}), "x" + std::string(3000, 'y') + "\r\n");
}

TEST(ExecutarComando, JuntaSaidaEErroNaOrdemEmQueChegam)
{
  EXPECT_EQ(Capturar({"um\n", "2:dois\n", "tres\n"}), "um\r\ndois\r\ntres\r\n");
}

TEST(ExecutarComando, CadaArgumentoChegaInteiro)
{
  const std::vector<std::string> args{"args",
                                      "com espaço",
                                      "aspas \"duplas\" e 'simples'",
                                      "-começa-com-traço",
                                      "$(rm -rf /)",
                                      "`id`; echo x | cat",
                                      "",
                                      "ação ñ 日本",
                                      "barra\\final\\"};
  std::string esperado;
  for (std::size_t i = 1; i < args.size(); ++i)
    esperado += "[" + args[i] + "]\r\n";
  // Each argument comes back in brackets on its own line. Shell syntax arrives literally, and the
  // empty argument arrives as "[]".
  EXPECT_EQ(ExecutarComando(ESCRITOR_BYTES, args).texto, esperado);
}

TEST(ExecutarComando, AmbienteExtraEEntradaVazia)
{
  OpcoesExecucao op;
  op.ambiente = {{"ISC_PASSWORD", "segredo com espaço"}, {"PATH", "/nao/existe"}};
  EXPECT_EQ(ExecutarComando(ESCRITOR_BYTES, {"env", "ISC_PASSWORD"}, op).texto, "segredo com espaço");
  // A variável substitui a herdada, não se soma a ela.
  EXPECT_EQ(ExecutarComando(ESCRITOR_BYTES, {"env", "PATH"}, op).texto, "/nao/existe");
  // With no input given, the child's standard input is empty.
  EXPECT_EQ(ExecutarComando(ESCRITOR_BYTES, {"stdin"}).texto, "vazio");
}

TEST(ExecutarComando, CadaBlocoChegaAoObservadorEmPedacosDe1024)
{
  std::size_t total = 0, maior = 0, chamadas = 0;
  OpcoesExecucao op;
  op.aoLer = [&](const char*, std::size_t n) {
    total += n;
    maior = std::max(maior, n);
    ++chamadas;
  };
  // 5000 lines of 6 bytes make 30000 raw bytes for the observer. With at most 1024 bytes per call
  // that takes at least 30 calls. The returned text is 7 bytes per line because each LF becomes
  // CRLF, so the observer sees the bytes before conversion.
  const std::string texto = ExecutarComando(ESCRITOR_BYTES, {"repetir", "5000", Hex("linha\n")}, op).texto;
  EXPECT_EQ(total, 5000u * 6);
  EXPECT_LE(maior, 1024u);
  EXPECT_GE(chamadas, 30u);
  EXPECT_EQ(texto.size(), 5000u * 7);
}

TEST(ExecutarComando, ProgramaQueNaoIniciaLevantaErroComNomeEMotivo)
{
  // The three cases are a missing absolute path, a bare name that the PATH search cannot find, and
  // an empty name. Each message must quote the name and include the system text for the code.
  for (const std::string programa : {"/nao/existe/gfix", "gfix-que-nao-existe-em-lugar-nenhum", ""}) {
    try {
      ExecutarComando(programa, {"-v"});
      ADD_FAILURE() << "não levantou para '" << programa << "'";
    } catch (const ErroSistema& e) {
      EXPECT_NE(e.codigo(), 0) << programa;
      EXPECT_NE(std::string(e.what()).find("\"" + programa + "\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(TextoErroWindows(e.codigo())), std::string::npos) << e.what();
    }
  }
  // Uma pasta não é programa: também um erro claro.
  PastaTemporaria tmp;
  EXPECT_THROW(ExecutarComando(tmp.caminho(), {}), ErroIniciarProcesso);
}
