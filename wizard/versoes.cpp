#include "wizard/versoes.h"

#include "comum/tokens.h"
#include "environment/U_Funcoes.h"
#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/erros.h"
#include "plataforma/pastas.h"
#include "plataforma/texto.h"
#include "plataforma/versao.h"
#include "wizard/executor.h"
#include "wizard/local_banco.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Um nome sem pasta é tomado na pasta do programa (instalado, na pasta de trabalho: nada se grava
// sob o prefixo, e é lá que a biblioteca alinhada é procurada primeiro).
std::string ComPasta(const std::string& nome)
{
  return TemPasta(nome) ? nome : PastaDeTrabalho() + nome;
}

// O máximo de tentativas de afastar um alvo preso: depois, a cópia final é tentada assim mesmo.
constexpr int kMaxTentativasAfastar = 50;

} // namespace

bool VersoesIguais(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string ProcurarArqVerAproximada(const std::string& versao, const std::string& nome)
{
  const TnStringArray partes = SepararTexto(versao, ".");
  // Sem versão desejada não há nome a montar: nada é achado e o operador é avisado.
  if (partes.empty())
    return {};
  const std::string n = ComPasta(nome);
  const std::string pasta = PastaDoArquivo(n);
  const std::string arquivo = NomeDoArquivo(n);
  std::string reserva;
  for (std::size_t k = std::min<std::size_t>(4, partes.size()); k >= 1; --k) {
    std::string prefixo;
    for (std::size_t i = 0; i < k; ++i)
      AcrescentarTexto(prefixo, partes[i], ".");
    const std::string exato = MudarExtensao(n, "_" + prefixo + ExtensaoLocal(n));
    if (ArquivoExiste(exato))
      return exato;
    if (reserva.empty()) {
      ListaComValor achados;
      ListarArquivos(pasta, MudarExtensao(arquivo, "_" + prefixo + "*" + ExtensaoLocal(arquivo)), "",
                     &achados, nullptr, false, nullptr, nullptr, false);
      if (!achados.empty()) {
        std::sort(achados.begin(), achados.end(), [](const ItemLista& a, const ItemLista& b) {
          return CompararSemCaixa(a.texto, b.texto) < 0;
        });
        reserva = achados.back().texto;
      }
    }
  }
  return reserva;
}

void RenomearArqVerAproximada(const std::string& alvo, const std::string& origem,
                              const std::function<void(const std::string&)>& mostrarMensagem)
{
  if (!ArquivoExiste(origem))
    throw std::runtime_error("RenomearArqVerAproximada: Arquivo não existe: " + origem);
  const std::string t = ComPasta(alvo);
  const std::string ext = ExtensaoLocal(t);
  // t_V.ext; o nome de afastamento é t_V-n.ext (para um nome sem extensão, t_V-n).
  const std::string base = MudarExtensao(t, "_" + ObterVersaoArquivo(t, false));
  const std::string copiaVersionada = base + ext;
  if (ArquivoExiste(t))
    CopiarArquivo(t, copiaVersionada, false);
  if (CopiarArquivo(origem, t, false))
    return;

  // O alvo não pode ser sobrescrito (em uso): sai do caminho para o nome versionado.
  std::string afastado = copiaVersionada;
  int n = 0;
  ApagarArquivo(afastado);
  for (int tentativa = 0; tentativa < kMaxTentativasAfastar && !MoverArquivo(t, afastado); ++tentativa) {
    if (ArquivoExiste(afastado)) {
      afastado = base + "-" + std::to_string(++n) + ext;
      ApagarArquivo(afastado);
    } else {
      Esperar(100);
    }
  }
  if (!CopiarArquivo(origem, t, false))
    mostrarMensagem("RenomearArqVerAproximada: " + UltimoErroWindows());
}
