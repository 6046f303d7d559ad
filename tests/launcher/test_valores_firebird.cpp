// Os valores do Firebird como texto, exatos: decimais com todos os dígitos, datas e horas, pontos
// flutuantes, bytes e texto de bancos sem conjunto de caracteres.
#include "launcher/valores_firebird.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {
template <typename F, typename... A> std::string Texto(F f, A... a)
{
  std::string s = "<";
  f(s, a...);
  return s.substr(1);
}
} // namespace

TEST(ValoresFirebird, DecimaisExatosComAEscala)
{
  const struct
  {
    std::int64_t valor;
    int escala;
    const char* texto;
  } casos[] = {
      {123456789012345678, -4, "12345678901234.5678"}, // além dos 15 dígitos de um double
      {100000000000000000, -2, "1000000000000000.00"},
      {1230, -2, "12.30"},
      {-5, -2, "-0.05"},
      {5, -3, "0.005"},
      {0, -2, "0.00"},
      {7, 0, "7"},
      {-7, 0, "-7"},
      {12, 2, "1200"},
      {std::numeric_limits<std::int64_t>::min(), -4, "-922337203685477.5808"},
      {std::numeric_limits<std::int64_t>::max(), 0, "9223372036854775807"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Texto(AcrescentarEscalado, c.valor, c.escala), c.texto) << c.valor << " " << c.escala;
}

TEST(ValoresFirebird, DatasEHoras)
{
  const struct
  {
    std::int32_t dias; // desde 1858-11-17
    const char* texto;
  } datas[] = {
      {0, "1858-11-17"},     {40587, "1970-01-01"},   {60735, "2025-03-01"},   {51603, "2000-02-29"},
      {51604, "2000-03-01"}, {-678575, "0001-01-01"}, {2973483, "9999-12-31"},
  };
  for (const auto& d : datas)
    EXPECT_EQ(Texto(AcrescentarData, d.dias), d.texto) << d.dias;
  const struct
  {
    std::uint32_t t; // décimos de milésimo de segundo
    const char* texto;
  } horas[] = {
      {0, "00:00:00"},
      {(14 * 3600 + 5 * 60 + 9) * 10000u, "14:05:09"},
      {(14 * 3600 + 5 * 60 + 9) * 10000u + 2500, "14:05:09.25"},
      {86399u * 10000u + 9999, "23:59:59.9999"},
      {1, "00:00:00.0001"},
  };
  for (const auto& h : horas)
    EXPECT_EQ(Texto(AcrescentarHora, h.t), h.texto) << h.t;
}

TEST(ValoresFirebird, PontoFlutuanteBytesETexto)
{
  EXPECT_EQ(Texto(AcrescentarDouble, 0.1), "0.1");
  EXPECT_EQ(Texto(AcrescentarDouble, 1.5e300), "1.5e+300");
  EXPECT_EQ(Texto(AcrescentarDouble, -2.0), "-2");
  EXPECT_EQ(Texto(AcrescentarFloat, 0.1f), "0.1");
  EXPECT_EQ(Texto(AcrescentarDouble, std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(Texto(AcrescentarHex, std::string_view("\x00\x1F\xAB", 3)), "001FAB");
  EXPECT_EQ(Texto(AcrescentarTextoDoBanco, std::string_view("ação")), "ação");
  // Latin-1 (um banco NONE): cada byte vira o caractere do mesmo código.
  EXPECT_EQ(Texto(AcrescentarTextoDoBanco, std::string_view("a\xE7\xE3o")), "ação");
  // Substituto em UTF-8 (inválido) também.
  EXPECT_EQ(Texto(AcrescentarTextoDoBanco, std::string_view("\xED\xA0\x80")), "\xC3\xAD\xC2\xA0\xC2\x80");
  EXPECT_EQ(PrimeirosCaracteres("ação    ", 6), "ação  ");
  EXPECT_EQ(PrimeirosCaracteres("ab", 5), "ab");
}
