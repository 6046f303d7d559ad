/*
 * Checks how system error codes are formatted as text and how the file copy and move helpers
 * behave on existing destinations and missing sources. The error tests set the last error through
 * DefinirUltimoErro and read it back. The file tests work in a temporary folder, and after each
 * call they check the destination bytes and UltimoErro.
 */
#include "auxiliares/firebird_teste.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(TextoErroWindows, CodigoTextoDoSistemaSemPontoNemQuebraNoFim)
{
  const std::string t = TextoErroWindows(ENOENT);
  // The expected form is prefix, code, " - " and the C library text. For ENOENT it is the prefix,
  // then " 2 - " on most systems, then the strerror message.
  EXPECT_EQ(t, std::string(kPrefixoErro) + " " + std::to_string(ENOENT) + " - " + std::strerror(ENOENT));
  EXPECT_NE(t.back(), '.');
  // Um código sem texto do sistema mantém a forma.
  EXPECT_EQ(TextoErroWindows(0).rfind(std::string(kPrefixoErro) + " 0 - ", 0), 0u);
  DefinirUltimoErro(EACCES);
  EXPECT_EQ(UltimoErroWindows(), TextoErroWindows(EACCES));
}

TEST(CopiarArquivo, FalharSeExistirDecideSobreODestino)
{
  PastaTemporaria tmp;
  GravarArquivo(tmp / "origem.dll", "novo");
  GravarArquivo(tmp / "destino.dll", "antigo");
  // With the fail-if-exists flag set, the copy must fail with EEXIST and leave the destination's
  // bytes untouched.
  EXPECT_FALSE(CopiarArquivo(tmp / "origem.dll", tmp / "destino.dll", true));
  EXPECT_EQ(UltimoErro(), EEXIST);
  EXPECT_EQ(LerArquivoBinario(tmp / "destino.dll"), "antigo");
  EXPECT_TRUE(CopiarArquivo(tmp / "origem.dll", tmp / "destino.dll", false));
  EXPECT_EQ(LerArquivoBinario(tmp / "destino.dll"), "novo");
  // A missing source reports ENOENT.
  EXPECT_FALSE(CopiarArquivo(tmp / "nao-existe", tmp / "outro", false));
  EXPECT_EQ(UltimoErro(), ENOENT);
  // A destination name with a space and an accented letter must round-trip through the UTF-8 path
  // handling.
  EXPECT_TRUE(CopiarArquivo(tmp / "origem.dll", tmp / "com espaço é.dll", true));
  EXPECT_EQ(LerArquivoBinario(tmp / "com espaço é.dll"), "novo");
}

TEST(MoverArquivo, NuncaSobrescreve)
{
  PastaTemporaria tmp;
  GravarArquivo(tmp / "a", "A");
  GravarArquivo(tmp / "b", "B");
  // Moving onto an existing file fails and keeps the target's content. The source is then still
  // there for the next move.
  EXPECT_FALSE(MoverArquivo(tmp / "a", tmp / "b"));
  EXPECT_EQ(LerArquivoBinario(tmp / "b"), "B");
  EXPECT_TRUE(MoverArquivo(tmp / "a", tmp / "c"));
  EXPECT_FALSE(ArquivoExiste(tmp / "a"));
  EXPECT_EQ(LerArquivoBinario(tmp / "c"), "A");
}
