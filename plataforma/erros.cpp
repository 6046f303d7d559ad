/*
 * Builds one-line error text from a system code and throws it inside an exception that keeps the
 * code.
 */
#include "plataforma/erros.h"

#include "plataforma/utf.h"

namespace {
std::string Mensagem(int32_t codigo, const std::string& contexto)
{
  const std::string texto = TextoErroWindows(codigo);
  // An empty context gives just the code text; otherwise "context: prefix code - message".
  return contexto.empty() ? texto : contexto + ": " + texto;
}
} // namespace

ErroSistema::ErroSistema(int32_t codigo, const std::string& contexto)
    : std::runtime_error(Mensagem(codigo, contexto))
    , codigo_(codigo)
{
}

std::string TextoErroWindows(int32_t codigo)
{
  return std::string(kPrefixoErro) + " " + std::to_string(codigo) + " - " +
         AparaFinalComPonto(MensagemDoSistema(codigo));
}

std::string UltimoErroWindows()
{
  return TextoErroWindows(UltimoErro());
}

void LevantarUltimoErro(const std::string& contexto)
{
  // The last error is read before the exception is built, so nothing in between can replace it.
  throw ErroSistema(UltimoErro(), contexto);
}
