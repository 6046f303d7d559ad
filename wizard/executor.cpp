/*
 * Runs gfix and gbak through ExecutarProcesso. Each output block is fed to ConversorSaida, which
 * rebuilds the text as a terminal would show it. Once the process ends, the text is returned with
 * its exit code and signal. Other functions split a tool's log into lines to pull out its "ERROR:"
 * lines, the text of a failure and the row count of each restored table. ApagarComEspera deletes a
 * file that may still be held, retrying.
 */
#include "wizard/executor.h"

#include "comum/texto_arquivo.h"
#include "comum/tokens.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/utf.h"

#include <cstring>

// escrita_ is the write cursor, inicioLinha_ is where the current line starts and fimLinha_ is
// where the last write ended. For example, "abcdef\rxy\n" writes "abcdef", returns to 0,
// overwrites with "xycdef", and the LF cuts it back to "xy" before adding CR LF.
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
      // Only the bytes already past the cursor are overwritten. The rest of the run is appended.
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
      // CR only moves the cursor. The old text stays until it is overwritten or an LF cuts it.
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
  // The cut is at escrita_, not fimLinha_. After "50%\r" with no LF, the cursor sits at the start
  // of the line, so that line is dropped. The state is then reset, so the converter can be used
  // again.
  resultado_.resize(escrita_);
  std::string texto = DecodificarUtf8OuLatin1(std::move(resultado_));
  resultado_.clear();
  escrita_ = inicioLinha_ = fimLinha_ = 0;
  return texto;
}

std::string SaidaComando::ComoTerminou(const std::string& ferramenta) const
{
  // A signal takes precedence over the exit code.
  if (sinal != 0)
    return ferramenta + " interrompido (sinal " + std::to_string(sinal) + ")";
  return ferramenta + " terminou com código " + std::to_string(codigo);
}

SaidaComando ExecutarComando(const std::string& programa, const std::vector<std::string>& argumentos,
                             const OpcoesExecucao& opcoes)
{
  ConversorSaida conversor;
  const FimProcesso fim = ExecutarProcesso(
      programa, argumentos, opcoes.ambiente,
      [&](const char* dados, std::size_t n) {
        // Each block reaches the converter first and then aoLer, when one is set.
        conversor.acrescentar(dados, n);
        if (opcoes.aoLer)
          opcoes.aoLer(dados, n);
      },
      opcoes.mascaraCriacao);
  SaidaComando saida;
  saida.texto = conversor.terminar();
  saida.codigo = fim.codigo;
  saida.sinal = fim.sinal;
  return saida;
}

namespace {

// As linhas do texto: CR LF, LF ou CR terminam uma linha; uma quebra no fim não cria linha vazia.
std::vector<std::string> LinhasDoLog(const std::string& caminho)
{
  const std::string texto = DecodificarArquivoTexto(LerArquivoBinario(caminho));
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos)
      fim = texto.size();
    linhas.push_back(texto.substr(inicio, fim - inicio));
    // CR LF is consumed as one break, while a lone CR or LF counts as one. For example, "a\r\nb\n"
    // gives "a" and "b", and "a\n\nb" keeps the empty middle line.
    inicio = (texto.compare(fim, 2, "\r\n") == 0) ? fim + 2 : fim + 1;
  }
  return linhas;
}

} // namespace

std::string LerErrosLog(const std::string& caminho)
{
  std::string erros;
  for (const std::string& linha : LinhasDoLog(caminho))
    if (linha.find("ERROR:") != std::string::npos)
      AcrescentarTexto(erros, linha, "\r\n");
  return erros;
}

std::string TextoDaFalha(const SaidaComando& saida, const std::string& log, const std::string& ferramenta)
{
  // Um gbak morto pode não ter chegado a criar o log.
  const std::string erros = ArquivoExiste(log) ? LerErrosLog(log) : std::string();
  // The log's errors come first, then the printed text, then the exit description.
  if (!erros.empty())
    return erros;
  if (!saida.texto.empty())
    return saida.texto;
  return saida.ComoTerminou(ferramenta);
}

std::vector<LinhasTabela> LerLinhasRestauradas(const std::string& log)
{
  std::vector<LinhasTabela> tabelas;
  const std::string marcaTabela = "restoring data for table ";
  // Only the first count after a table header is taken. Counts before any header are ignored,
  // which keeps tabelas.back() valid.
  bool esperandoContagem = false;
  for (const std::string& linha : LinhasDoLog(log)) {
    const auto t = linha.find(marcaTabela);
    if (t != std::string::npos) {
      // The count stays 0 when no count line follows.
      tabelas.push_back({linha.substr(t + marcaTabela.size()), 0});
      esperandoContagem = true;
      continue;
    }
    const auto r = linha.find(" restored");
    if (esperandoContagem && r != std::string::npos &&
        (linha.find("records restored") != std::string::npos ||
         linha.find("record restored") != std::string::npos)) {
      // "gbak:   500 records restored": o número antes da palavra.
      const auto fimNumero = linha.find_last_of("0123456789", r);
      // In "gbak:   500 records restored", fimNumero is the final '0' and inicioNumero is the
      // space before "500". When the digits start the line, npos plus one wraps to 0.
      const auto inicioNumero = linha.find_last_not_of("0123456789", fimNumero);
      if (fimNumero != std::string::npos)
        tabelas.back().linhas = std::stoll(linha.substr(inicioNumero + 1, fimNumero - inicioNumero));
      esperandoContagem = false;
    }
  }
  return tabelas;
}

void ApagarComEspera(const std::string& caminho)
{
  if (!ArquivoExiste(caminho))
    return;
  // There are up to 31 waits of Esperar(100), each followed by an attempt to delete.
  for (int tentativa = 0; tentativa < 31; ++tentativa) {
    // A primeira tentativa vem só depois da primeira espera: dá tempo de a ferramenta soltar o arquivo.
    Esperar(100);
    if (ApagarArquivo(caminho))
      return;
  }
  // Reached only after every attempt failed. It reports the last system error.
  LevantarUltimoErro("Não foi possível apagar \"" + caminho + "\"");
}
