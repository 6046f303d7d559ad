#include "plataforma/trava.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

struct TravaProcesso::Estado
{
  int fd = -1;
};

TravaProcesso::TravaProcesso(const std::string& chave)
    : e_(new Estado)
{
  // Em /tmp, visível a todos os usuários: o operador e o root no mesmo banco se veem.
  const std::string arquivo = "/tmp/salvabase-" + ResumoTexto(chave) + ".trava";
  // Primeiro sem O_CREAT: com protected_regular o kernel recusa O_CREAT num arquivo de outro dono em /tmp.
  e_->fd = ::open(arquivo.c_str(), O_RDWR | O_CLOEXEC);
  if (e_->fd < 0 && errno == ENOENT) {
    e_->fd = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (e_->fd >= 0)
      ::fchmod(e_->fd, 0666);
    else if (errno == EEXIST)
      e_->fd = ::open(arquivo.c_str(), O_RDWR | O_CLOEXEC);
  }
  // flock morre com o descritor: um processo morto solta a trava.
  if (e_->fd >= 0 && ::flock(e_->fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(e_->fd);
    e_->fd = -1;
  }
}

TravaProcesso::~TravaProcesso()
{
  if (e_->fd >= 0)
    ::close(e_->fd);
}

bool TravaProcesso::obtida() const
{
  return e_->fd >= 0;
}
