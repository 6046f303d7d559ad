/*
 * Builds Firebird parameter blocks as item, a single length byte, then the value, and reads the
 * little-endian signed integers found in info replies.
 */
#include "comum/bloco_firebird.h"

bool AcrescentarTextoAoBloco(std::string& bloco, char item, const std::string& valor)
{
  if (valor.size() > 255)
    return false;
  bloco += item;
  bloco += static_cast<char>(valor.size());
  bloco += valor;
  return true;
}

std::int64_t InteiroFirebird(const char* p, std::size_t n)
{
  std::uint64_t v = 0;
  // Walks from the last byte down so that p[0] ends lowest; bytes 01 02 give 0x0201 = 513.
  for (std::size_t i = n; i-- > 0;)
    v = (v << 8) | static_cast<unsigned char>(p[i]);
  // O sinal vem do byte mais alto.
  if (n > 0 && n < 8 && (static_cast<unsigned char>(p[n - 1]) & 0x80))
    v |= ~std::uint64_t{0} << (8 * n);
  return static_cast<std::int64_t>(v);
}
