/*
 * Windows side of the error helpers: codes map to ERROR_* values, the last error is GetLastError,
 * and messages come from FormatMessageW.
 */
#include "plataforma/erros.h"

#include "plataforma/largo_win.h"

#include <windows.h>

const char* const kPrefixoErro = "Windows Erro";
const int32_t kErroNaoExiste = ERROR_FILE_NOT_FOUND;
const int32_t kErroJaExiste = ERROR_FILE_EXISTS;
const int32_t kErroAcessoNegado = ERROR_ACCESS_DENIED;

std::string MensagemDoSistema(int32_t codigo)
{
  LPWSTR buf = nullptr;
  // ALLOCATE_BUFFER makes the system allocate the text and store its pointer in buf, hence the
  // cast of &buf.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(codigo), 0, reinterpret_cast<LPWSTR>(&buf), 0, nullptr);
  std::string texto;
  // An unknown code gives n of 0 and an empty text.
  if (n > 0 && buf)
    texto = DeLargo(buf, n);
  // The buffer the system allocated must be released with LocalFree.
  if (buf)
    LocalFree(buf);
  return texto;
}

int32_t UltimoErro()
{
  return static_cast<int32_t>(GetLastError());
}

void DefinirUltimoErro(int32_t codigo)
{
  SetLastError(static_cast<DWORD>(codigo));
}
