#include "plataforma/instalacao.h"

#include "plataforma/caminhos.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef SALVABASE_MULTIARCH
#define SALVABASE_MULTIARCH ""
#endif

namespace fs = std::filesystem;

const char* const kBibliotecaCliente = "libfbclient.so.2";
const char* const kBibliotecaConsulta = "libfbclient.so.2";
// A pasta de dados do Firebird 3 do Debian.
const char* const kBancoConsultaPadrao = "/var/lib/firebird/3.0/data/tessora.fdb";

namespace {

// "3.0" < "4.0" < "10.0": compara número a número.
std::vector<unsigned long> Numeros(const std::string& versao)
{
  std::vector<unsigned long> n{0};
  for (char c : versao) {
    if (c == '.')
      n.push_back(0);
    else if (std::isdigit(static_cast<unsigned char>(c)))
      n.back() = n.back() * 10 + static_cast<unsigned long>(c - '0');
  }
  return n;
}

bool VersaoMenor(const std::string& a, const std::string& b)
{
  return Numeros(a) < Numeros(b);
}

// A raiz da distribuição: /usr/lib/<multiarch>/firebird/<versão>, a versão mais alta instalada.
std::string RaizDaDistribuicao()
{
  const std::string base = std::string("/usr/lib/") + SALVABASE_MULTIARCH + "/firebird";
  std::error_code ec;
  std::string melhor;
  for (fs::directory_iterator it(base, ec), fim; !ec && it != fim; it.increment(ec)) {
    const std::string nome = it->path().filename().string();
    if (nome.empty() || !std::isdigit(static_cast<unsigned char>(nome[0])) || !it->is_directory(ec))
      continue;
    if (melhor.empty() || VersaoMenor(melhor, nome))
      melhor = nome;
  }
  return melhor.empty() ? std::string() : base + "/" + melhor;
}

} // namespace

std::string ObterDiretorioFirebird()
{
  try {
    // A variável FIREBIRD é a forma do próprio Firebird de apontar a instalação.
    if (const char* var = std::getenv("FIREBIRD"); var && *var)
      return var;
    std::error_code ec;
    if (fs::is_directory("/opt/firebird", ec))
      return "/opt/firebird";
    return RaizDaDistribuicao();
  } catch (...) {
    return {};
  }
}

bool EhWindows64()
{
  return false;
}

std::string PlataformaUDFDoSistema(const std::string&)
{
  return sizeof(void*) == 8 ? "linux64" : "linux32";
}

std::string NomePastaUDFServidor(const std::string& raiz)
{
  // O Firebird para Linux usa "UDF"; uma instalação com "udf" também é aceita.
  std::error_code ec;
  return fs::is_directory(ComSeparadorFinal(raiz) + "UDF", ec) ? "UDF" : "udf";
}
