#include "plataforma/pasta.h"

#include "plataforma/largo_win.h"

#include <windows.h>

namespace {

// Etiqueta de ponto de reanálise que representa outra entrada com nome (link simbólico,
// junção, link do WSL), e não um arquivo da nuvem ou deduplicado, que é a própria pasta.
bool EtiquetaDeLink(DWORD etiqueta)
{
  return (etiqueta & 0x20000000u) != 0; // IsReparseTagNameSurrogate
}

} // namespace

struct LeitorPasta::Estado
{
  HANDLE busca = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW dados{};
  // FindFirstFileW já trouxe a primeira entrada; proxima() a entrega sem chamar FindNextFileW.
  bool primeiraPendente = false;
  std::string nome;
};

LeitorPasta::LeitorPasta(const std::string& pasta)
    : e_(std::make_unique<Estado>())
{
  std::string padrao = pasta;
  if (!padrao.empty() && padrao.back() != '\\' && padrao.back() != '/' && padrao.back() != ':')
    padrao += '\\';
  padrao += "*.*";
  e_->busca = FindFirstFileW(Largo(padrao).c_str(), &e_->dados);
  e_->primeiraPendente = e_->busca != INVALID_HANDLE_VALUE;
}

LeitorPasta::~LeitorPasta()
{
  if (e_->busca != INVALID_HANDLE_VALUE)
    FindClose(e_->busca);
}

bool LeitorPasta::aberta() const
{
  return e_->busca != INVALID_HANDLE_VALUE;
}

bool LeitorPasta::proxima()
{
  Estado& e = *e_;
  if (e.busca == INVALID_HANDLE_VALUE)
    return false;
  if (e.primeiraPendente)
    e.primeiraPendente = false;
  else if (!FindNextFileW(e.busca, &e.dados))
    return false;
  e.nome = DeLargo(e.dados.cFileName, wcslen(e.dados.cFileName));
  return true;
}

const std::string& LeitorPasta::nome() const
{
  return e_->nome;
}

bool LeitorPasta::ehPasta() const
{
  return (e_->dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool LeitorPasta::ehLink() const
{
  return (e_->dados.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         EtiquetaDeLink(e_->dados.dwReserved0);
}

uint32_t LeitorPasta::tamanhoBaixo()
{
  return e_->dados.nFileSizeLow;
}

uint32_t LeitorPasta::dataHoraDos()
{
  FILETIME local;
  WORD data = 0;
  WORD hora = 0;
  if (!FileTimeToLocalFileTime(&e_->dados.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &data, &hora))
    return 0;
  return (static_cast<uint32_t>(data) << 16) | hora;
}
