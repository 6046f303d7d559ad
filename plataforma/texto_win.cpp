/*
 * Text helpers for Windows. Each conversion goes through UTF-16 so that Win32 calls do the
 * uppercasing, the ANSI decoding, the locale comparison and the date formatting; the results come
 * back as UTF-8.
 */
#include "plataforma/texto.h"

#include "plataforma/largo_win.h"

#include <windows.h>

std::u32string MaiusculasLocal(std::u32string texto)
{
  std::u16string u16 = Utf8ParaU16(U32ParaUtf8(texto));
  // The length is passed explicitly, so no terminator is needed and characters after an embedded
  // null are uppercased too.
  if (!u16.empty())
    CharUpperBuffW(reinterpret_cast<LPWSTR>(u16.data()), static_cast<DWORD>(u16.size()));
  return Utf8ParaU32(U16ParaUtf8(u16));
}

std::string DecodificarTextoLocal(const std::string& bytes)
{
  if (bytes.empty())
    return {};
  // The first call measures the UTF-16 length, and the second fills a buffer of exactly that size.
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string u16(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                      reinterpret_cast<LPWSTR>(u16.data()), n);
  return U16ParaUtf8(u16);
}

int CompararSemCaixa(const std::string& a, const std::string& b)
{
  const std::u16string wa = Utf8ParaU16(a);
  const std::u16string wb = Utf8ParaU16(b);
  const int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<LPCWSTR>(wa.c_str()),
                               static_cast<int>(wa.size()), reinterpret_cast<LPCWSTR>(wb.c_str()),
                               static_cast<int>(wb.size()));
  // CompareStringW returns 1, 2 or 3 for less, equal and greater. Subtracting CSTR_EQUAL turns
  // these into -1, 0 and 1.
  return r - CSTR_EQUAL;
}

std::string DataHoraLocal()
{
  wchar_t data[128] = {};
  wchar_t hora[128] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, data, 128);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, hora, 128);
  const std::wstring texto = std::wstring(data) + L" " + hora;
  return DeLargo(texto);
}

HoraLocal HoraLocalAgora()
{
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}
