/*
 * Parses decimal integers and decimal numbers strictly: the whole text must be used up, otherwise
 * the result is false. LerInteiro64 builds its value on the negative side to cover the full 64-bit
 * range, and LerInteiro32 narrows that result and rejects anything out of range. LerDecimal
 * collects an exact integer mantissa and a power-of-ten exponent, then applies one multiplication
 * or division in long double precision.
 */
#include "environment/numeros.h"

#include "comum/tokens.h"

#include <cmath>
#include <limits>

namespace {

bool Digito(char c)
{
  return c >= '0' && c <= '9';
}

} // namespace

bool LerInteiro64(const std::string& texto, std::int64_t& valor)
{
  std::size_t i = 0;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t'))
    ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
    negativo = texto[i++] == '-';
  // Empty text, blanks only, or a lone sign are rejected. Trailing blanks fail later, in the digit
  // check.
  if (i == texto.size())
    return false;
  // Acumula negativo: o menor valor de 64 bits não tem o positivo correspondente.
  std::int64_t v = 0;
  const std::int64_t minimo = std::numeric_limits<std::int64_t>::min();
  for (; i < texto.size(); ++i) {
    if (!Digito(texto[i]))
      return false;
    const int d = texto[i] - '0';
    // Overflow check: v * 10 - d must stay at or above the minimum. Since v is negative, (minimo +
    // d) / 10 truncates toward zero. With v = -922337203685477580, d = 8 passes and gives exactly
    // the minimum, while d = 9 fails.
    if (v < (minimo + d) / 10)
      return false;
    v = v * 10 - d;
  }
  // "9223372036854775808" without a minus sign reaches the minimum, but its positive value does
  // not fit in 64 bits.
  if (!negativo && v == minimo)
    return false;
  valor = negativo ? v : -v;
  return true;
}

bool LerInteiro32(const std::string& texto, std::int32_t& valor)
{
  std::int64_t v = 0;
  if (!LerInteiro64(texto, v) || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    return false;
  valor = static_cast<std::int32_t>(v);
  return true;
}

bool LerDecimal(const std::string& texto, char separador, long double& valor)
{
  const std::string t = AparaBrancos(texto);
  std::size_t i = 0;
  const std::size_t fim = t.size();
  bool negativo = false;
  if (i < fim && (t[i] == '+' || t[i] == '-'))
    negativo = t[i++] == '-';
  // Os dígitos formam um inteiro exato (até 19 significativos) e uma potência de dez.
  std::uint64_t mantissa = 0;
  int expoente = 0;
  int digitos = 0;
  bool fracao = false;
  for (; i < fim; ++i) {
    const char c = t[i];
    // Only the first separator opens the fraction. A second one reaches the break and then fails
    // the i != fim test.
    if (c == separador && !fracao) {
      fracao = true;
      continue;
    }
    if (!Digito(c))
      break;
    ++digitos;
    // Below 10^18 another digit still fits exactly. Past that point, fraction digits are dropped
    // and integer digits only raise the exponent. Example: "62,5" with ',' gives mantissa 625 and
    // expoente -1, so the result is 62.5.
    if (mantissa < 1000000000000000000ULL) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (fracao)
        --expoente;
    } else if (!fracao) {
      ++expoente; // além da precisão: só a ordem de grandeza conta
    }
  }
  if (digitos == 0)
    return false;
  if (i < fim && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegativo = false;
    if (i < fim && (t[i] == '+' || t[i] == '-'))
      expNegativo = t[i++] == '-';
    if (i == fim)
      return false;
    int e = 0;
    for (; i < fim && Digito(t[i]); ++i)
      e = e < 100000 ? e * 10 + (t[i] - '0') : e;
    expoente += expNegativo ? -e : e;
  }
  if (i != fim)
    return false;
  long double v = static_cast<long double>(mantissa);
  if (expoente > 0)
    v *= std::pow(10.0L, static_cast<long double>(expoente));
  else if (expoente < 0)
    v /= std::pow(10.0L, static_cast<long double>(-expoente));
  valor = negativo ? -v : v;
  // Overflow to infinity returns false, but valor has already been written at that point.
  return std::isfinite(valor);
}
