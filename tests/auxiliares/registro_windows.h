#pragma once
// Só no Windows: a chave do Firebird no registro, gravada pelos testes em cada visão.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>

inline const wchar_t* const kChaveInstancias = L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances";

// Grava (ou apaga, com valor nulo) DefaultInstance numa visão do registro.
inline void GravarInstancia(REGSAM visao, const wchar_t* valor, DWORD tipo = REG_SZ)
{
  HKEY chave = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, 0, nullptr, 0, KEY_ALL_ACCESS | visao,
                            nullptr, &chave, nullptr),
            ERROR_SUCCESS);
  if (valor == nullptr) {
    RegDeleteValueW(chave, L"DefaultInstance");
  } else if (tipo == REG_DWORD) {
    const DWORD numero = 3050;
    RegSetValueExW(chave, L"DefaultInstance", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&numero),
                   sizeof numero);
  } else {
    RegSetValueExW(chave, L"DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(valor),
                   static_cast<DWORD>((wcslen(valor) + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(chave);
}
