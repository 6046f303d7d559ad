/*
 * Checks the platform helpers for system error text and file operations. TextoErroWindows builds
 * "<prefix> <code> - <system text>" with the system's trailing period and line break trimmed, and
 * UltimoErroWindows formats whatever code DefinirUltimoErro set. CopiarArquivo honours its
 * fail-if-exists flag and MoverArquivo never replaces a destination; when either fails, the
 * destination keeps its old bytes.
 */
#include "auxiliares/arquivos_teste.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/utf.h"

#include <gtest/gtest.h>

TEST(TextoErroWindows, CodigoTextoDoSistemaSemPontoNemQuebraNoFim)
{
  const std::string t = TextoErroWindows(kErroNaoExiste);
  const std::string sistema = MensagemDoSistema(kErroNaoExiste);
  // The text must begin with the prefix, the code and " - ".
  EXPECT_EQ(t.rfind(std::string(kPrefixoErro) + " " + std::to_string(kErroNaoExiste) + " - ", 0), 0u) << t;
  // O texto do sistema, sem o ponto e a quebra de linha que o sistema põe no fim.
  EXPECT_EQ(t.substr(t.find(" - ") + 3), sistema.substr(0, t.size() - t.find(" - ") - 3));
  EXPECT_FALSE(t.empty());
  EXPECT_NE(t.back(), '.');
  EXPECT_EQ(AparaFinalComPonto("O arquivo especificado não foi encontrado.\r\n"),
            "O arquivo especificado não foi encontrado");
  // Um código sem texto do sistema mantém a forma.
  EXPECT_EQ(TextoErroWindows(0).rfind(std::string(kPrefixoErro) + " 0 - ", 0), 0u);
  // After the last error is set by hand, UltimoErroWindows formats exactly that code.
  DefinirUltimoErro(kErroAcessoNegado);
  EXPECT_EQ(UltimoErroWindows(), TextoErroWindows(kErroAcessoNegado));
}

TEST(CopiarArquivo, FalharSeExistirDecideSobreODestino)
{
  PastaTemporaria tmp;
  GravarArquivo(tmp / "origem.dll", "novo");
  GravarArquivo(tmp / "destino.dll", "antigo");
  EXPECT_FALSE(CopiarArquivo(tmp / "origem.dll", tmp / "destino.dll", true));
  EXPECT_EQ(UltimoErro(), kErroJaExiste);
  EXPECT_EQ(LerArquivoBinario(tmp / "destino.dll"), "antigo");
  EXPECT_TRUE(CopiarArquivo(tmp / "origem.dll", tmp / "destino.dll", false));
  EXPECT_EQ(LerArquivoBinario(tmp / "destino.dll"), "novo");
  EXPECT_FALSE(CopiarArquivo(tmp / "nao-existe", tmp / "outro", false));
  EXPECT_EQ(UltimoErro(), kErroNaoExiste);
  // A destination name with spaces and an accented letter is copied as well.
  EXPECT_TRUE(CopiarArquivo(tmp / "origem.dll", tmp / "com espaço é.dll", true));
  EXPECT_EQ(LerArquivoBinario(tmp / "com espaço é.dll"), "novo");
}

TEST(MoverArquivo, NuncaSobrescreve)
{
  PastaTemporaria tmp;
  GravarArquivo(tmp / "a", "A");
  GravarArquivo(tmp / "b", "B");
  EXPECT_FALSE(MoverArquivo(tmp / "a", tmp / "b"));
  EXPECT_EQ(LerArquivoBinario(tmp / "b"), "B");
  EXPECT_TRUE(MoverArquivo(tmp / "a", tmp / "c"));
  EXPECT_FALSE(ArquivoExiste(tmp / "a"));
  EXPECT_EQ(LerArquivoBinario(tmp / "c"), "A");
}
