#include "plataforma/erros.h"

#include <cerrno>
#include <cstring>

const char* const kPrefixoErro = "Erro";
const int32_t kErroNaoExiste = ENOENT;
const int32_t kErroJaExiste = EEXIST;
const int32_t kErroAcessoNegado = EACCES;

std::string MensagemDoSistema(int32_t codigo)
{
  char buf[256] = {};
  // strerror_r do GNU devolve o ponteiro do texto, que nem sempre é buf.
  const char* texto = strerror_r(codigo, buf, sizeof buf);
  return texto ? std::string(texto) : std::string();
}

int32_t UltimoErro()
{
  return errno;
}

void DefinirUltimoErro(int32_t codigo)
{
  errno = codigo;
}
