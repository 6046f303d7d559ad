#include "wizard/executor.h"

#include "comum/texto_arquivo.h"
#include "comum/tokens.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/utf.h"

#include <cstring>

void ConversorSaida::acrescentar(const char* dados, std::size_t tamanho)
{
  const char* p = dados;
  const char* const fim = dados + tamanho;
  while (p < fim) {
    // Trecho comum de uma vez: nada de CR, LF ou NUL nele.
    const char* q = p;
    while (q < fim && *q != '\n' && *q != '\r' && *q != '\0')
      ++q;
    if (q > p) {
      const std::size_t n = static_cast<std::size_t>(q - p);
      const std::size_t sobrepor = std::min(n, resultado_.size() - escrita_);
      resultado_.replace(escrita_, sobrepor, p, n);
      escrita_ += n;
      fimLinha_ = escrita_;
      p = q;
      continue;
    }
    switch (*p) {
    case '\n':
      // O que sobrou além do fim da linha (uma reescrita mais curta) some aqui.
      resultado_.resize(fimLinha_);
      resultado_ += "\r\n";
      escrita_ = inicioLinha_ = fimLinha_ = resultado_.size();
      break;
    case '\r':
      escrita_ = inicioLinha_;
      break;
    default: // NUL: descartado
      break;
    }
    ++p;
  }
}

std::string ConversorSaida::terminar()
{
  resultado_.resize(escrita_);
  std::string texto = DecodificarUtf8OuLatin1(std::move(resultado_));
  resultado_.clear();
  escrita_ = inicioLinha_ = fimLinha_ = 0;
  return texto;
}

std::string ExecutarComando(const std::string& programa, const std::vector<std::string>& argumentos,
                            const OpcoesExecucao& opcoes)
{
  ConversorSaida conversor;
  ExecutarProcesso(programa, argumentos, opcoes.ambiente, [&](const char* dados, std::size_t n) {
    conversor.acrescentar(dados, n);
    if (opcoes.aoLer)
      opcoes.aoLer(dados, n);
  });
  return conversor.terminar();
}

std::string LerErrosLog(const std::string& caminho)
{
  const std::string texto = DecodificarArquivoTexto(LerArquivoBinario(caminho));
  std::string erros;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos)
      fim = texto.size();
    const std::string linha = texto.substr(inicio, fim - inicio);
    if (linha.find("ERROR:") != std::string::npos)
      AcrescentarTexto(erros, linha, "\r\n");
    // CR LF, LF ou CR terminam a linha; uma quebra no fim não cria linha vazia.
    inicio = (texto.compare(fim, 2, "\r\n") == 0) ? fim + 2 : fim + 1;
  }
  return erros;
}

void ApagarComEspera(const std::string& caminho)
{
  if (!ArquivoExiste(caminho))
    return;
  for (int tentativa = 0; tentativa < 31; ++tentativa) {
    // A primeira tentativa vem só depois da primeira espera: dá tempo de a ferramenta soltar o arquivo.
    Esperar(100);
    if (ApagarArquivo(caminho))
      return;
  }
  LevantarUltimoErro("Não foi possível apagar \"" + caminho + "\"");
}
