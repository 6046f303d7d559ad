/*
 * Turns raw Firebird values into text appended to the caller's string: scaled integers become
 * decimals, day counts become ISO dates, ten-thousandths of a second become clock times, floating
 * values become the shortest round-trip text, bytes become uppercase hex, and database text is
 * either passed through or re-encoded as UTF-8. Each function only appends, so several values can
 * be built into one buffer in turn. DoisDigitos pads the date and time fields, and SequenciaUtf8
 * checks text before it is copied.
 */
#include "launcher/valores_firebird.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

void DoisDigitos(std::string& s, unsigned v)
{
  s += static_cast<char>('0' + v / 10);
  s += static_cast<char>('0' + v % 10);
}

// Quantos bytes tem a sequência UTF-8 que começa em p (0 quando não é válida).
std::size_t SequenciaUtf8(std::string_view s, std::size_t p)
{
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned c = b(p);
  if (c < 0x80)
    return 1;
  // Lead bytes 0x80 to 0xC1 give 0, which rejects stray continuation bytes and the overlong C0 and
  // C1 leads. The length is checked against the end before any continuation byte is read.
  std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  if (n == 0 || p + n > s.size())
    return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((b(p + i) & 0xC0) != 0x80)
      return 0;
  // Sem formas longas nem substitutos.
  if ((c == 0xE0 && b(p + 1) < 0xA0) || (c == 0xED && b(p + 1) >= 0xA0) || (c == 0xF0 && b(p + 1) < 0x90) ||
      (c == 0xF4 && b(p + 1) >= 0x90))
    return 0;
  return n;
}

} // namespace

void AcrescentarEscalado(std::string& saida, std::int64_t valor, int escala)
{
  const bool negativo = valor < 0;
  // Em unsigned: o menor int64 não tem oposto em int64.
  const std::uint64_t modulo =
      negativo ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
  char buf[24];
  const auto fim = std::to_chars(buf, buf + sizeof buf, modulo).ptr;
  std::string_view digitos(buf, static_cast<std::size_t>(fim - buf));
  if (negativo)
    saida += '-';
  if (escala >= 0) {
    saida.append(digitos);
    // Zero gets no padding: (0, 3) gives "0", while (12, 2) gives "1200".
    if (modulo != 0)
      saida.append(static_cast<std::size_t>(escala), '0');
    return;
  }
  const std::size_t casas = static_cast<std::size_t>(-escala);
  // Too few digits get "0." and leading zeros: (5, -3) has one digit for three places and gives
  // "0.005".
  if (digitos.size() <= casas) {
    saida += "0.";
    saida.append(casas - digitos.size(), '0');
    saida.append(digitos);
    return;
  }
  // Otherwise the point splits the digits: (-120, -1) gives "-12.0", keeping the zero the scale
  // implies.
  saida.append(digitos.substr(0, digitos.size() - casas));
  saida += '.';
  saida.append(digitos.substr(digitos.size() - casas));
}

void AcrescentarData(std::string& saida, std::int32_t dias)
{
  // 1858-11-17 é o dia -40587 contado de 1970-01-01; depois, o calendário civil de H. Hinnant.
  std::int64_t z = static_cast<std::int64_t>(dias) - 40587 + 719468;
  // era counts 400-year cycles of 146097 days. Subtracting 146096 first makes the division round
  // down for negative z, so doe stays in 0..146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t ano = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const unsigned dia = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 10 is January and 11 is February. Those two fall in the next
  // civil year, hence the increment below.
  const unsigned mes = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  ano += mes <= 2;
  if (ano < 0) {
    saida += '-';
    ano = -ano;
  }
  char buf[24];
  const auto fim = std::to_chars(buf, buf + sizeof buf, ano).ptr;
  // Years are padded to four digits after the sign: year 5 gives "0005".
  saida.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, 4 - (fim - buf))), '0');
  saida.append(buf, fim);
  saida += '-';
  DoisDigitos(saida, mes);
  saida += '-';
  DoisDigitos(saida, dia);
}

void AcrescentarHora(std::string& saida, std::uint32_t t)
{
  const std::uint32_t segundos = t / 10000;
  std::uint32_t fracao = t % 10000;
  DoisDigitos(saida, segundos / 3600 % 100);
  saida += ':';
  DoisDigitos(saida, segundos / 60 % 60);
  saida += ':';
  DoisDigitos(saida, segundos % 60);
  if (fracao == 0)
    return;
  char casas[4];
  // The fraction becomes four digits with leading zeros, and then trailing zeros are dropped: 50
  // becomes "0050" and prints as ".005". The trimming always stops because a zero fraction has
  // already returned.
  for (int i = 3; i >= 0; --i) {
    casas[i] = static_cast<char>('0' + fracao % 10);
    fracao /= 10;
  }
  int n = 4;
  while (casas[n - 1] == '0')
    --n;
  saida += '.';
  saida.append(casas, static_cast<std::size_t>(n));
}

void AcrescentarDouble(std::string& saida, double valor)
{
  if (std::isnan(valor)) {
    saida += "NaN";
    return;
  }
  if (std::isinf(valor)) {
    saida += valor < 0 ? "-Infinity" : "Infinity";
    return;
  }
  char buf[32];
  const auto fim = std::to_chars(buf, buf + sizeof buf, valor).ptr;
  saida.append(buf, fim);
}

void AcrescentarFloat(std::string& saida, float valor)
{
  // NaN and infinities reuse the double spelling. Finite values use the float overload, so 0.1f
  // prints "0.1" rather than the longer text of its double value.
  if (std::isnan(valor) || std::isinf(valor)) {
    AcrescentarDouble(saida, valor);
    return;
  }
  char buf[32];
  const auto fim = std::to_chars(buf, buf + sizeof buf, valor).ptr;
  saida.append(buf, fim);
}

void AcrescentarHex(std::string& saida, std::string_view bytes)
{
  static const char* const hex = "0123456789ABCDEF";
  const std::size_t inicio = saida.size();
  // The string grows once and is then filled in place, two characters per byte: byte 0xA5 becomes
  // "A5".
  saida.resize(inicio + 2 * bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    saida[inicio + 2 * i] = hex[b >> 4];
    saida[inicio + 2 * i + 1] = hex[b & 0xF];
  }
}

void AcrescentarTextoDoBanco(std::string& saida, std::string_view bytes)
{
  bool valido = true;
  for (std::size_t p = 0; p < bytes.size();) {
    if (static_cast<unsigned char>(bytes[p]) < 0x80) {
      ++p;
      continue;
    }
    const std::size_t n = SequenciaUtf8(bytes, p);
    if (n == 0) {
      valido = false;
      break;
    }
    p += n;
  }
  if (valido) {
    saida.append(bytes);
    return;
  }
  // A single invalid sequence re-encodes the whole value, valid parts included, treating each byte
  // as a code point: byte 0xE9 becomes 0xC3 0xA9.
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      saida += c;
    } else {
      saida += static_cast<char>(0xC0 | (u >> 6));
      saida += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
}

std::string_view PrimeirosCaracteres(std::string_view utf8, std::size_t caracteres)
{
  std::size_t p = 0;
  // A character is one byte plus the continuation bytes after it, with no validation. Counting
  // stops at the end of the input, and zero characters give an empty view. Three characters of
  // "ção" take five bytes.
  for (std::size_t c = 0; c < caracteres && p < utf8.size(); ++c) {
    ++p;
    while (p < utf8.size() && (static_cast<unsigned char>(utf8[p]) & 0xC0) == 0x80)
      ++p;
  }
  return utf8.substr(0, p);
}
