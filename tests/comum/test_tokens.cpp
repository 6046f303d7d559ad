/*
 * Checks the string helpers: joining with a separator, taking and splitting tokens, and trimming
 * control characters and spaces.
 */
#include "comum/tokens.h"

#include <gtest/gtest.h>

TEST(AcrescentarTexto, SeparaSoQuandoJaHaTexto)
{
  std::string t;
  AcrescentarTexto(t, "x", ".");
  EXPECT_EQ(t, "x");
  std::string a = "a";
  AcrescentarTexto(a, "b", ".");
  AcrescentarTexto(a, "c", "\r\n");
  EXPECT_EQ(a, "a.b\r\nc");
}

TEST(Tokens, ExtrairRetirarESeparar)
{
  std::string local = "servidor:/dados/x.fdb";
  EXPECT_EQ(RetirarToken(local, ":"), "servidor");
  EXPECT_EQ(local, "/dados/x.fdb");
  std::string nome = "x.fdb";
  // With no separator the whole text is the token, and the source is left empty.
  EXPECT_EQ(RetirarToken(nome, ":"), "x.fdb");
  EXPECT_EQ(nome, "");

  std::size_t pos = 4;
  // Positions count from 1, so 4 points at 'b'. After "bc", pos skips the "::" to 8, where 'd'
  // starts. After the last token it moves to 11, as if a separator followed the end.
  EXPECT_EQ(ExtrairToken("a::bc::d", pos, "::"), "bc");
  EXPECT_EQ(pos, 8u);
  EXPECT_EQ(ExtrairToken("a::bc::d", pos, "::"), "d");
  EXPECT_EQ(pos, 11u);

  // Leading and doubled separators give empty items, but a trailing one adds none.
  const std::pair<const char*, TnStringArray> casos[] = {
      {"", {}},
      {"3.0.11.33637", {"3", "0", "11", "33637"}},
      {"a..b", {"a", "", "b"}},
      {".a", {"", "a"}},
      {"a.", {"a"}},
      {"abc", {"abc"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(SepararTexto(c.first, "."), c.second) << c.first;
}

TEST(Tokens, AparaCaracteresAte32)
{
  const struct
  {
    const char* entrada;
    const char* saida;
  } casos[] = {
      {"", ""},
      {" \t\r\n", ""},
      {" \t x y \r\n", "x y"},
      {"\x01"
       "a\x1f",
       "a"},
      {"á ", "á"},
      {"\x7f", "\x7f"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AparaBrancos(c.entrada), c.saida) << c.entrada;
}
