#pragma once
// Só no Windows: o texto UTF-8 do núcleo de e para o UTF-16 das chamadas largas (…W).
#include "plataforma/utf.h"

#include <string>

inline std::wstring Largo(const std::string& texto)
{
  const std::u16string u = Utf8ParaU16(texto);
  return std::wstring(u.begin(), u.end());
}

inline std::string DeLargo(const wchar_t* texto, std::size_t tamanho)
{
  return U16ParaUtf8(std::u16string(reinterpret_cast<const char16_t*>(texto), tamanho));
}

inline std::string DeLargo(const std::wstring& texto)
{
  return DeLargo(texto.data(), texto.size());
}
