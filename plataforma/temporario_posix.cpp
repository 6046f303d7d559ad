/*
 * Keeps an unlinked temporary file on POSIX. The constructor creates it with mkstemp and removes
 * its name at once. Acrescentar writes at the logical end kept in tamanho_, and Ler reads back
 * from given offsets; both use pwrite/pread, so the descriptor's own offset is never used.
 */
#include "plataforma/temporario.h"

#include "plataforma/erros.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

ArquivoTemporario::ArquivoTemporario()
{
  const char* pasta = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkstemp replaces the six X's of the template in place.
  std::string modelo = std::string(pasta && *pasta ? pasta : "/tmp") + "/salvabase-XXXXXX";
  // mkstemp cria com modo 600; fora da pasta logo em seguida, ninguém mais o abre pelo nome.
  const int fd = ::mkstemp(modelo.data());
  if (fd < 0)
    LevantarUltimoErro("Arquivo temporário em " + modelo);
  ::unlink(modelo.c_str());
  alca_ = fd;
}

ArquivoTemporario::~ArquivoTemporario()
{
  if (alca_ >= 0)
    ::close(static_cast<int>(alca_));
}

std::uint64_t ArquivoTemporario::Acrescentar(const void* dados, std::size_t tamanho)
{
  const std::uint64_t inicio = tamanho_;
  const char* p = static_cast<const char*>(dados);
  std::size_t feito = 0;
  while (feito < tamanho) {
    const ssize_t n =
        ::pwrite(static_cast<int>(alca_), p + feito, tamanho - feito, static_cast<off_t>(inicio + feito));
    // The interrupt handler is installed without SA_RESTART, so a signal can cut the call short;
    // it is retried rather than reported.
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      LevantarUltimoErro("Gravação no arquivo temporário");
    feito += static_cast<std::size_t>(n);
  }
  // tamanho_ grows only after every byte is written, so a throw leaves the recorded end unchanged.
  tamanho_ += tamanho;
  return inicio;
}

void ArquivoTemporario::Ler(std::uint64_t posicao, void* destino, std::size_t tamanho) const
{
  char* p = static_cast<char*>(destino);
  std::size_t feito = 0;
  while (feito < tamanho) {
    const ssize_t n =
        ::pread(static_cast<int>(alca_), p + feito, tamanho - feito, static_cast<off_t>(posicao + feito));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      LevantarUltimoErro("Leitura do arquivo temporário");
    // Zero bytes means the read ran past the end of the file. EIO is set first so the raised error
    // carries a code.
    if (n == 0) {
      DefinirUltimoErro(EIO);
      LevantarUltimoErro("Leitura do arquivo temporário além do fim");
    }
    feito += static_cast<std::size_t>(n);
  }
}
