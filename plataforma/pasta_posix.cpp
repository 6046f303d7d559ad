#include "plataforma/pasta.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

struct LeitorPasta::Estado
{
  DIR* dir = nullptr;
  int fd = -1;
  std::string nome;
  bool pasta = false;
  bool link = false;
  // stat feito para a entrada corrente; statOk diz se deu certo.
  bool temStat = false;
  bool statOk = false;
  struct stat st
  {};

  // stat relativo à pasta aberta: sem refazer o caminho inteiro a cada entrada.
  bool Stat(int flags)
  {
    temStat = true;
    statOk = ::fstatat(fd, nome.c_str(), &st, flags) == 0;
    return statOk;
  }

  // Link: o alvo decide se é pasta; um link quebrado fica como arquivo com os próprios dados.
  void ClassificarLink()
  {
    link = true;
    if (Stat(0)) {
      pasta = S_ISDIR(st.st_mode);
    } else {
      pasta = false;
      Stat(AT_SYMLINK_NOFOLLOW);
    }
  }

  void Garantir()
  {
    if (!temStat)
      Stat(0);
  }
};

LeitorPasta::LeitorPasta(const std::string& pasta)
    : e_(std::make_unique<Estado>())
{
  e_->dir = ::opendir(pasta.empty() ? "." : pasta.c_str());
  if (e_->dir != nullptr)
    e_->fd = ::dirfd(e_->dir);
}

LeitorPasta::~LeitorPasta()
{
  if (e_->dir != nullptr)
    ::closedir(e_->dir);
}

bool LeitorPasta::aberta() const
{
  return e_->dir != nullptr;
}

bool LeitorPasta::proxima()
{
  Estado& e = *e_;
  if (e.dir == nullptr)
    return false;
  const dirent* d = ::readdir(e.dir);
  if (d == nullptr)
    return false;
  e.nome.assign(d->d_name);
  e.pasta = false;
  e.link = false;
  e.temStat = false;
  e.statOk = false;
  switch (d->d_type) {
  case DT_DIR:
    e.pasta = true;
    break;
  case DT_LNK:
    e.ClassificarLink();
    break;
  case DT_UNKNOWN:
    // Sistemas de arquivos que não dão o tipo na leitura (alguns de rede): pergunta-se.
    if (e.Stat(AT_SYMLINK_NOFOLLOW)) {
      if (S_ISLNK(e.st.st_mode))
        e.ClassificarLink();
      else
        e.pasta = S_ISDIR(e.st.st_mode);
    }
    break;
  default:
    break;
  }
  return true;
}

const std::string& LeitorPasta::nome() const
{
  return e_->nome;
}

bool LeitorPasta::ehPasta() const
{
  return e_->pasta;
}

bool LeitorPasta::ehLink() const
{
  return e_->link;
}

uint32_t LeitorPasta::tamanhoBaixo()
{
  e_->Garantir();
  return e_->statOk ? static_cast<uint32_t>(static_cast<uint64_t>(e_->st.st_size)) : 0;
}

uint32_t LeitorPasta::dataHoraDos()
{
  e_->Garantir();
  if (!e_->statOk)
    return 0;
  const time_t t = e_->st.st_mtim.tv_sec;
  struct tm local
  {};
  if (::localtime_r(&t, &local) == nullptr)
    return 0;
  const int ano = local.tm_year + 1900;
  if (ano < 1980 || ano > 2107)
    return 0;
  // O formato DOS guarda segundos de dois em dois.
  const uint32_t data = (static_cast<uint32_t>(ano - 1980) << 9) |
                        (static_cast<uint32_t>(local.tm_mon + 1) << 5) | static_cast<uint32_t>(local.tm_mday);
  const uint32_t hora = (static_cast<uint32_t>(local.tm_hour) << 11) |
                        (static_cast<uint32_t>(local.tm_min) << 5) | static_cast<uint32_t>(local.tm_sec / 2);
  return (data << 16) | hora;
}
