#include "plataforma/trava.h"

#include "plataforma/largo_win.h"

#include <windows.h>

struct TravaProcesso::Estado
{
  HANDLE mutex = nullptr;
};

TravaProcesso::TravaProcesso(const std::string& chave)
    : e_(new Estado)
{
  // O sistema de arquivos não diferencia maiúsculas: o mesmo banco, com qualquer caixa, é a mesma trava.
  std::wstring chaveLarga = Largo(chave);
  CharUpperBuffW(chaveLarga.data(), static_cast<DWORD>(chaveLarga.size()));
  // Um mutex nomeado existe enquanto algum processo o tem aberto: existir já é estar travado.
  const std::wstring nome = Largo("Local\\salvabase-" + ResumoTexto(DeLargo(chaveLarga)));
  HANDLE h = CreateMutexW(nullptr, FALSE, nome.c_str());
  if (h && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    h = nullptr;
  }
  e_->mutex = h;
}

TravaProcesso::~TravaProcesso()
{
  if (e_->mutex)
    CloseHandle(e_->mutex);
}

bool TravaProcesso::obtida() const
{
  return e_->mutex != nullptr;
}
