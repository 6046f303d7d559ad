/*
 * Loads a library with LoadLibraryW and finds exported functions with GetProcAddress, reporting
 * failures with the Windows error code and its text.
 */
#include "plataforma/biblioteca.h"

#include "plataforma/erros.h"
#include "plataforma/largo_win.h"

#include <windows.h>

BibliotecaDinamica::BibliotecaDinamica(const std::string& nome)
    : nome_(nome)
{
  // A busca do próprio Windows: a pasta do programa primeiro.
  alca_ = LoadLibraryW(Largo(nome).c_str());
  if (alca_ == nullptr) {
    // The code is read before the message is built, so that building the message cannot replace
    // it.
    const int32_t codigo = UltimoErro();
    throw ErroBiblioteca("Não foi possível carregar " + nome + ": " + TextoErroWindows(codigo), codigo);
  }
}

BibliotecaDinamica::~BibliotecaDinamica()
{
  if (alca_ != nullptr)
    FreeLibrary(static_cast<HMODULE>(alca_));
}

void* BibliotecaDinamica::Simbolo(const char* nome) const
{
  const FARPROC endereco = GetProcAddress(static_cast<HMODULE>(alca_), nome);
  if (endereco == nullptr) {
    const int32_t codigo = UltimoErro();
    throw ErroBiblioteca(
        std::string("A biblioteca ") + nome_ + " não tem " + nome + ": " + TextoErroWindows(codigo), codigo);
  }
  // FARPROC is cast to void* so that both platforms share one signature.
  return reinterpret_cast<void*>(endereco);
}
