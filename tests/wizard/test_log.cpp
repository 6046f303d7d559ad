/*
 * Tests LerErrosLog and ApagarComEspera on files written to a temporary folder. LerErrosLog is
 * expected to keep only the lines that carry the upper-case "ERROR:" marker, whatever the
 * byte-order mark or line ending, and to join them with CRLF. It returns Latin-1 input as UTF-8
 * and raises ErroSistema when the log is missing.
 */
#include "auxiliares/arquivos_teste.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

namespace {

// Puts the byte-order mark first, then widens each ASCII char with a zero byte before it
// (big-endian) or after it (little-endian); "a" big-endian gives FE FF 00 61.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
  std::string r = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
  for (char c : ascii)
    r += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return r;
}

} // namespace

TEST(LerErrosLog, GuardaSoAsLinhasComERRORMaiusculo)
{
  PastaTemporaria tmp;
  // Mixes CRLF, LF and bare CR endings; "gbak:b" and lower-case "error:d" must be dropped, while
  // the bare final "ERROR:" still counts.
  const std::string texto = "gbak: ERROR:a\r\ngbak:b\ngbak: ERROR:c\rgbak: error:d\nERROR:\r\n";
  struct Caso
  {
    const char* nome;
    std::string bytes;
  } casos[] = {
      {"sem_marca", texto},
      {"utf8", "\xEF\xBB\xBF" + texto},
      {"utf16le", Utf16(texto, false)},
      {"utf16be", Utf16(texto, true)},
  };
  for (const auto& c : casos) {
    GravarArquivo(tmp / c.nome, c.bytes);
    EXPECT_EQ(LerErrosLog(tmp / c.nome), "gbak: ERROR:a\r\ngbak: ERROR:c\r\nERROR:") << c.nome;
  }
  GravarArquivo(tmp / "vazio", "");
  EXPECT_EQ(LerErrosLog(tmp / "vazio"), "");
  // Um log em Latin-1 (página ANSI) não perde o acento.
  GravarArquivo(tmp / "latin1", "gbak: ERROR:n\xE3o abre\n");
  // The single Latin-1 byte E3 must come back as the two UTF-8 bytes C3 A3.
  EXPECT_EQ(LerErrosLog(tmp / "latin1"), "gbak: ERROR:n\xC3\xA3o abre");
}

TEST(LerErrosLog, LogAusenteLevantaOErroDoSistema)
{
  PastaTemporaria tmp;
  try {
    LerErrosLog(tmp / "x.fbk.log");
    FAIL() << "não levantou";
  } catch (const ErroSistema& e) {
    EXPECT_EQ(e.codigo(), kErroNaoExiste);
    EXPECT_NE(std::string(e.what()).find("x.fbk.log"), std::string::npos);
  }
}

TEST(ApagarComEspera, AusenteRetornaELivreApaga)
{
  PastaTemporaria tmp;
  EXPECT_NO_THROW(ApagarComEspera(tmp / "nao-existe.log"));
  GravarArquivo(tmp / "x.log", "x");
  ApagarComEspera(tmp / "x.log");
  EXPECT_FALSE(ArquivoExiste(tmp / "x.log"));
}
