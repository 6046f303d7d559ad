/*
 * Checks the Firebird block helpers: decoding signed little-endian integers of 0 to 8 bytes, and
 * appending tagged text items whose length must fit in one byte.
 */
#include "comum/bloco_firebird.h"

#include <gtest/gtest.h>

TEST(BlocoFirebird, InteirosMenosSignificativoPrimeiroComSinal)
{
  // The last byte carries the sign. 0xFF alone is -1, and 0x00 0x80 is -32768. An empty input is
  // 0.
  const struct
  {
    std::string bytes;
    std::int64_t valor;
  } casos[] = {
      {"", 0},
      {std::string("\x00\x20", 2), 8192},
      {"\xFF", -1},
      {std::string("\xFF\x7F", 2), 32767},
      {std::string("\x00\x80", 2), -32768},
      {std::string("\x00\x40\x00\x00", 4), 16384},
      {std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 8), INT64_MAX},
  };
  for (const auto& c : casos)
    EXPECT_EQ(InteiroFirebird(c.bytes.data(), c.bytes.size()), c.valor) << c.valor;
}

TEST(BlocoFirebird, TextoDeAte255Bytes)
{
  std::string bloco(1, '\x01');
  EXPECT_TRUE(AcrescentarTextoAoBloco(bloco, 28, "SYSDBA"));
  // The item is the tag (28 is 0x1c), then the length 6, then the text.
  EXPECT_EQ(bloco, std::string("\x01\x1c\x06SYSDBA", 9));
  EXPECT_TRUE(AcrescentarTextoAoBloco(bloco, 29, std::string(255, 's')));
  EXPECT_EQ(bloco.size(), 9u + 2 + 255);
  const std::string antes = bloco;
  // 256 bytes do not fit a one-byte length, so the call returns false and the block is left as it
  // was.
  EXPECT_FALSE(AcrescentarTextoAoBloco(bloco, 29, std::string(256, 's')));
  EXPECT_EQ(bloco, antes);
}
