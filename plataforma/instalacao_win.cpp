#include "plataforma/instalacao.h"

#include "plataforma/erros.h"
#include "plataforma/largo_win.h"

#include <windows.h>

const char* const kBibliotecaCliente = "fbclient.dll";
const char* const kBibliotecaConsulta = "gds32.dll";
const char* const kBancoConsultaPadrao = "c:\\ntessora\\tessora.fdb";

namespace {

enum class Leitura
{
  Valor,
  Nada,
  Interromper
};

// Lê "DefaultInstance" numa visão do registro, só para leitura: acesso total falha sem direitos de
// administrador.
Leitura LerInstancia(REGSAM visao, std::string& resultado)
{
  HKEY chave = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances", 0,
                    KEY_READ | visao, &chave) != ERROR_SUCCESS)
    return Leitura::Nada;
  DWORD tipo = 0;
  DWORD bytes = 0;
  LONG r = RegQueryValueExW(chave, L"DefaultInstance", nullptr, &tipo, nullptr, &bytes);
  if (r == ERROR_FILE_NOT_FOUND) {
    RegCloseKey(chave);
    return Leitura::Nada;
  }
  // Um valor que não é texto encerra a busca, sem olhar a outra visão.
  if (r != ERROR_SUCCESS || (tipo != REG_SZ && tipo != REG_EXPAND_SZ)) {
    RegCloseKey(chave);
    return Leitura::Interromper;
  }
  std::wstring valor(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(valor.size() * sizeof(wchar_t));
  r = RegQueryValueExW(chave, L"DefaultInstance", nullptr, &tipo, reinterpret_cast<BYTE*>(valor.data()),
                       &bytes);
  RegCloseKey(chave);
  if (r != ERROR_SUCCESS)
    return Leitura::Interromper;
  valor.resize(bytes / sizeof(wchar_t));
  while (!valor.empty() && valor.back() == L'\0')
    valor.pop_back();
  resultado = DeLargo(valor);
  return Leitura::Valor;
}

} // namespace

std::string ObterDiretorioFirebird()
{
  std::string resultado;
  try {
    if (LerInstancia(KEY_WOW64_64KEY, resultado) == Leitura::Interromper)
      return {};
    if (resultado.empty())
      // O original era de 32 bits e via esta visão sem pedir; o nosso de 64 precisa pedir.
      if (LerInstancia(KEY_WOW64_32KEY, resultado) == Leitura::Interromper)
        return {};
  } catch (...) {
    return {};
  }
  return resultado;
}

bool EhWindows64()
{
  // O original era de 32 bits e perguntava ao IsWow64Process; um programa de 64 bits só roda num
  // Windows de 64 bits.
  if (sizeof(void*) == 8)
    return true;
  HMODULE kernel = LoadLibraryW(L"kernel32.dll");
  if (kernel == nullptr)
    LevantarUltimoErro();
  using FuncaoWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
  const auto funcao =
      reinterpret_cast<FuncaoWow64>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
  BOOL wow64 = FALSE;
  if (funcao != nullptr && !funcao(GetCurrentProcess(), &wow64)) {
    const DWORD erro = GetLastError();
    FreeLibrary(kernel);
    throw ErroSistema(static_cast<int32_t>(erro));
  }
  FreeLibrary(kernel);
  return wow64 != FALSE;
}

std::string PlataformaUDFDoSistema(const std::string& raiz)
{
  return EhWindows64() && raiz.find("(x86)") == std::string::npos ? "win64" : "win32";
}

std::string NomePastaUDFServidor(const std::string&)
{
  return "udf";
}
