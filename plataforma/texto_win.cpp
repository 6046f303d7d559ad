#include "plataforma/texto.h"

#include "plataforma/utf.h"

#include <windows.h>

std::u32string MaiusculasLocal(std::u32string texto)
{
  std::u16string u16 = Utf8ParaU16(U32ParaUtf8(texto));
  if (!u16.empty())
    CharUpperBuffW(reinterpret_cast<LPWSTR>(u16.data()), static_cast<DWORD>(u16.size()));
  return Utf8ParaU32(U16ParaUtf8(u16));
}

std::string DecodificarTextoLocal(const std::string& bytes)
{
  if (bytes.empty())
    return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string u16(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                      reinterpret_cast<LPWSTR>(u16.data()), n);
  return U16ParaUtf8(u16);
}
