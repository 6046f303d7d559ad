/*
 * Hashes the text with 64-bit FNV-1a, XOR-ing in each byte and then multiplying. The result is
 * returned as 16 lowercase hex digits.
 */
#include "plataforma/trava.h"

#include <cstdint>
#include <cstdio>

std::string ResumoTexto(const std::string& texto)
{
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : texto) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}
