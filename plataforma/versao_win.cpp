#include "plataforma/versao.h"

#include "plataforma/arquivos.h"
#include "plataforma/largo_win.h"
#include "plataforma/pastas.h"
#include "plataforma/processo.h"

#include <vector>
#include <windows.h>

namespace {

// Pasta do sistema pedida com buffer que cresce até caber; vazio se a chamada falhar.
template <typename F> std::string PastaDoSistema(F obter)
{
  std::wstring b(MAX_PATH, L'\0');
  UINT n = obter(&b[0], static_cast<UINT>(b.size()));
  if (n >= b.size()) {
    b.resize(n);
    n = obter(&b[0], static_cast<UINT>(b.size()));
  }
  if (n == 0 || n >= b.size())
    return {};
  b.resize(n);
  return DeLargo(b);
}

} // namespace

std::string ObterVersaoArquivo(const std::string& arquivo, bool formaCurta)
{
  // O Windows procura o nome nu pela ordem de busca de bibliotecas.
  const std::wstring nome = Largo(arquivo);
  DWORD ignorado = 0;
  const DWORD tamanho = GetFileVersionInfoSizeW(nome.c_str(), &ignorado);
  if (tamanho == 0)
    return {};
  // O vector libera o buffer em todos os caminhos de saída.
  std::vector<unsigned char> info(tamanho);
  if (!GetFileVersionInfoW(nome.c_str(), 0, tamanho, info.data()))
    return {};
  VS_FIXEDFILEINFO* fixa = nullptr;
  UINT tamanhoFixa = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixa), &tamanhoFixa) || fixa == nullptr ||
      tamanhoFixa < sizeof(VS_FIXEDFILEINFO))
    return {};
  return FormatarVersaoFixa(fixa->dwFileVersionMS, fixa->dwFileVersionLS, formaCurta);
}

std::string LocalizarBiblioteca(const std::string& nome)
{
  if (nome.empty())
    return {};
  if (nome.find_first_of("\\/:") != std::string::npos)
    return ArquivoExiste(nome) ? nome : std::string();
  // A ordem de busca de bibliotecas com a busca segura (o padrão): o programa, a pasta do sistema,
  // a de 16 bits, a do Windows, a pasta atual e o PATH.
  std::vector<std::string> pastas{PastaDeTrabalho()};
  pastas.push_back(PastaDoSistema(GetSystemDirectoryW));
  const std::string windows = PastaDoSistema(GetWindowsDirectoryW);
  if (!windows.empty())
    pastas.push_back(windows + "\\System");
  pastas.push_back(windows);
  pastas.push_back(".");
  std::string path;
  LerVariavelAmbiente("PATH", path);
  std::size_t inicio = 0;
  while (inicio <= path.size()) {
    std::size_t fim = path.find(';', inicio);
    if (fim == std::string::npos)
      fim = path.size();
    std::string pasta = path.substr(inicio, fim - inicio);
    inicio = fim + 1;
    if (pasta.size() >= 2 && pasta.front() == '"' && pasta.back() == '"')
      pasta = pasta.substr(1, pasta.size() - 2);
    pastas.push_back(pasta);
  }
  for (const std::string& pasta : pastas) {
    if (pasta.empty())
      continue;
    const char fim = pasta.back();
    const std::string caminho = fim == '\\' || fim == '/' ? pasta + nome : pasta + '\\' + nome;
    if (ArquivoExiste(caminho)) {
      // Caminho completo, como o carregador o veria (a pasta atual inclusive).
      const std::wstring w = Largo(caminho);
      const DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
      std::wstring completo(n, L'\0');
      const DWORD m = n ? GetFullPathNameW(w.c_str(), n, &completo[0], nullptr) : 0;
      if (m == 0 || m >= n)
        return caminho;
      completo.resize(m);
      return DeLargo(completo);
    }
  }
  return {};
}
