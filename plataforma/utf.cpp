/*
 * Converts between UTF-8, UTF-16 and UTF-32 using one decoder, SequenciaUtf8, which accepts only
 * shortest-form scalar values, and one encoder, AcrescentarUtf8. Decoding keeps every input byte:
 * an invalid byte becomes the code point with the same value, as in Latin-1. UTF-16 goes through
 * UTF-32, and lone surrogates become U+FFFD.
 */
#include "plataforma/utf.h"

#include <cstdint>

namespace {

// Tamanho da sequência UTF-8 válida que começa em i, ou 0 quando não há uma.
std::size_t SequenciaUtf8(const std::string& s, std::size_t i, char32_t* cp)
{
  // Precondition: i < s.size(). Every caller loops only while that holds.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  std::size_t n;
  char32_t v;
  char32_t minimo;
  // The lead byte sets the length and the smallest value that length may encode. Continuation
  // bytes and leads 0xF8 to 0xFF fall to the else and return 0.
  if ((c & 0xE0) == 0xC0) {
    n = 2, v = c & 0x1F, minimo = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, v = c & 0x0F, minimo = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, v = c & 0x07, minimo = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size())
    return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to 0,
  // which is below minimo 0x80, so the function returns 0.
  if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
    return 0;
  *cp = v;
  return n;
}

void AcrescentarUtf8(std::string& out, char32_t cp)
{
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

} // namespace

bool Utf8Valido(const std::string& bytes)
{
  char32_t cp;
  for (std::size_t i = 0; i < bytes.size();) {
    // Atalho para o caso comum: ASCII puro.
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenciaUtf8(bytes, i, &cp);
    if (n == 0)
      return false;
    i += n;
  }
  return true;
}

std::string Latin1ParaUtf8(const std::string& bytes)
{
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char c : bytes)
    AcrescentarUtf8(out, c);
  return out;
}

std::string DecodificarUtf8OuLatin1(std::string bytes)
{
  if (Utf8Valido(bytes))
    return bytes;
  return Latin1ParaUtf8(bytes);
}

std::u32string Utf8ParaU32(const std::string& texto)
{
  std::u32string out;
  out.reserve(texto.size());
  char32_t cp;
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t n = SequenciaUtf8(texto, i, &cp);
    if (n == 0) {
      // A lone invalid byte such as 0xE9 becomes U+00E9, and decoding resumes at the next byte.
      out.push_back(static_cast<unsigned char>(texto[i]));
      ++i;
    } else {
      out.push_back(cp);
      i += n;
    }
  }
  return out;
}

std::string U32ParaUtf8(const std::u32string& texto)
{
  std::string out;
  out.reserve(texto.size());
  // Values past U+10FFFF become U+FFFD, so the encoder never receives more than 21 bits.
  for (char32_t cp : texto)
    AcrescentarUtf8(out, cp > 0x10FFFF ? 0xFFFD : cp);
  return out;
}

std::u16string Utf8ParaU16(const std::string& texto)
{
  std::u16string out;
  out.reserve(texto.size());
  for (char32_t cp : Utf8ParaU32(texto)) {
    if (cp >= 0x10000) {
      // Splits the value into a surrogate pair: for U+1F600, 0xF600 remains, giving 0xD83D and
      // 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string U16ParaUtf8(const std::u16string& texto)
{
  std::string out;
  out.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char32_t cp = texto[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
        texto[i + 1] <= 0xDFFF) {
      // Joins the pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (texto[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD; // metade de par substituto solta
    }
    AcrescentarUtf8(out, cp);
  }
  return out;
}

std::string AparaFinalComPonto(std::string texto)
{
  // Works on bytes, so trailing spaces, tabs, control bytes and dots are all removed; "fim. \r\n"
  // becomes "fim".
  while (!texto.empty() && (static_cast<unsigned char>(texto.back()) <= 32 || texto.back() == '.'))
    texto.pop_back();
  return texto;
}
