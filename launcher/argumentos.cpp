/*
 * Looks up keys on the command line. InicioDoValor decides, for a single argument, whether it is
 * the key: the first character must be one of caracteresChave, then the name must follow without
 * regard to case, then the argument must either end or continue with the separator. GetCmdLineArg
 * returns the text after the separator of the first match, and TemChave reports whether any
 * argument matches.
 */
#include "launcher/argumentos.h"

#include <cctype>

const char* const kCaracteresChave = "-/\\";
const char* const kSeparadorValor = ":";

namespace {

bool MesmoNome(const std::string& a, std::size_t inicio, const std::string& nome)
{
  // inicio is 1 and the argument is known to be non-empty, so the subtraction cannot wrap. A short
  // argument such as "-Prod" for key "Produto" is rejected here.
  if (a.size() - inicio < nome.size())
    return false;
  for (std::size_t i = 0; i < nome.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[inicio + i]);
    const auto y = static_cast<unsigned char>(nome[i]);
    if (std::tolower(x) != std::tolower(y))
      return false;
  }
  return true;
}

// Onde começa o valor da chave neste argumento (npos quando não é a chave; o fim do argumento
// quando ela está sem valor).
std::size_t InicioDoValor(const std::string& argumento, const std::string& chave,
                          const std::string& caracteresChave, const std::string& separador)
{
  if (chave.empty() || argumento.empty() || caracteresChave.find(argumento[0]) == std::string::npos)
    return std::string::npos;
  if (!MesmoNome(argumento, 1, chave))
    return std::string::npos;
  const std::size_t depois = 1 + chave.size();
  // A key with nothing after it, like "-Automatico", gives the end position, so its value is
  // empty.
  if (depois == argumento.size())
    return depois;
  // "/produto:ABC" gives "ABC". "-ProdutoX:a" fails because 'X' is not the separator. With an
  // empty separator, only the bare key matches.
  if (!separador.empty() && argumento.compare(depois, separador.size(), separador) == 0)
    return depois + separador.size();
  return std::string::npos;
}

} // namespace

std::string GetCmdLineArg(const std::vector<std::string>& argumentos, const std::string& chave,
                          const std::string& caracteresChave, const std::string& separador)
{
  for (const auto& argumento : argumentos) {
    const std::size_t valor = InicioDoValor(argumento, chave, caracteresChave, separador);
    if (valor != std::string::npos)
      return argumento.substr(valor);
  }
  return {};
}

bool TemChave(const std::vector<std::string>& argumentos, const std::string& chave,
              const std::string& caracteresChave, const std::string& separador)
{
  for (const auto& argumento : argumentos)
    if (InicioDoValor(argumento, chave, caracteresChave, separador) != std::string::npos)
      return true;
  return false;
}
