/*
 * Loads a shared library from the path LocalizarBiblioteca finds, looks up symbols with dlsym, and
 * closes the handle when the object is destroyed.
 */
#include "plataforma/biblioteca.h"

#include "plataforma/versao.h"

#include <cerrno>
#include <dlfcn.h>

namespace {
std::string UltimoErroDl()
{
  const char* texto = ::dlerror();
  return texto ? texto : "";
}
} // namespace

BibliotecaDinamica::BibliotecaDinamica(const std::string& nome)
    : nome_(nome)
{
  // dlopen com nome nu não olha a pasta do programa; LocalizarBiblioteca olha, como no Windows.
  const std::string caminho = LocalizarBiblioteca(nome);
  if (caminho.empty())
    throw ErroBiblioteca("Não foi possível carregar " + nome + ": biblioteca não encontrada", ENOENT);
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
  // later call.
  alca_ = ::dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (alca_ == nullptr)
    throw ErroBiblioteca("Não foi possível carregar " + caminho + ": " + UltimoErroDl(), 0);
}

BibliotecaDinamica::~BibliotecaDinamica()
{
  if (alca_ != nullptr)
    ::dlclose(alca_);
}

void* BibliotecaDinamica::Simbolo(const char* nome) const
{
  ::dlerror();
  // dlerror was cleared just before, so the message read on failure belongs to this lookup.
  void* endereco = ::dlsym(alca_, nome);
  if (endereco == nullptr)
    throw ErroBiblioteca(std::string("A biblioteca ") + nome_ + " não tem " + nome + ": " + UltimoErroDl(),
                         0);
  return endereco;
}
