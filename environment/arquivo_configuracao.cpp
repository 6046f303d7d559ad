#include "environment/arquivo_configuracao.h"

#include "comum/tokens.h"
#include "environment/numeros.h"
#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/utf.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Só de A a Z, como o próprio Firebird compara as chaves.
char MaiusculaAscii(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool LinhaDaChave(const std::string& linha, const std::string& chave)
{
  const std::string aparada = AparaBrancos(linha);
  if (aparada.size() < chave.size() || chave.empty())
    return false;
  for (std::size_t i = 0; i < chave.size(); ++i)
    if (MaiusculaAscii(aparada[i]) != MaiusculaAscii(chave[i]))
      return false;
  return true;
}

ArquivoConfiguracao::ArquivoConfiguracao(const std::string& bytes)
    : marca_(LerMarcaOrdem(bytes))
    , bytesMarca_(bytes.substr(0, marca_.tamanho))
{
  // Em UTF-16 os fins de linha são unidades de dois bytes; nas outras codificações, um byte (CR e LF
  // nunca aparecem no meio de um caractere de UTF-8 nem das páginas de código).
  const bool utf16 = marca_.codificacao == Codificacao::Utf16LE || marca_.codificacao == Codificacao::Utf16BE;
  const std::size_t passo = utf16 ? 2 : 1;
  const auto unidade = [&](std::size_t i) -> unsigned {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (!utf16)
      return b(i);
    return marca_.codificacao == Codificacao::Utf16LE ? b(i) | (b(i + 1) << 8) : (b(i) << 8) | b(i + 1);
  };
  std::size_t inicio = marca_.tamanho;
  std::size_t i = inicio;
  while (i < bytes.size()) {
    if (i + passo > bytes.size()) { // meia unidade no fim de um UTF-16: fica com a última linha
      i = bytes.size();
      break;
    }
    const unsigned u = unidade(i);
    if (u != '\r' && u != '\n') {
      i += passo;
      continue;
    }
    std::size_t fim = i + passo;
    if (u == '\r' && fim + passo <= bytes.size() && unidade(fim) == '\n')
      fim += passo;
    const std::string conteudo = bytes.substr(inicio, i - inicio);
    linhas_.push_back({conteudo, bytes.substr(i, fim - i), DecodificarTexto(conteudo, marca_.codificacao)});
    inicio = i = fim;
  }
  if (inicio < bytes.size()) {
    const std::string conteudo = bytes.substr(inicio);
    linhas_.push_back({conteudo, {}, DecodificarTexto(conteudo, marca_.codificacao)});
  }
}

ArquivoConfiguracao ArquivoConfiguracao::Ler(const std::string& caminho)
{
  return ArquivoConfiguracao(LerArquivoBinario(caminho));
}

std::int64_t ArquivoConfiguracao::IndiceDaChave(const std::string& chave) const
{
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    if (!LinhaDaChave(linhas_[i].texto, chave))
      continue;
    // A primeira linha da chave decide, mesmo sem "=": aí a chave conta como ausente.
    return linhas_[i].texto.find('=') == std::string::npos ? -1 : static_cast<std::int64_t>(i);
  }
  return -1;
}

ChaveLida ArquivoConfiguracao::LerChave(const std::string& chave, const std::string& padrao) const
{
  ChaveLida lida;
  lida.linhaExibicao = chave + " = ";
  lida.indice = IndiceDaChave(chave);
  if (lida.indice < 0) {
    std::int32_t v = -1;
    lida.valor = LerInteiro32(padrao, v) ? v : -1;
    lida.linhaExibicao += padrao;
    return lida;
  }
  const std::string& linha = linhas_[static_cast<std::size_t>(lida.indice)].texto;
  // Um comentário depois do valor faz dele um não-número: -1. Em 64 bits: o TempCacheLimit que o
  // próprio conselheiro grava passa de 32 bits a partir de uns 5 GB de memória.
  std::int64_t v = -1;
  lida.valor = LerInteiro64(AparaBrancos(linha.substr(linha.find('=') + 1)), v) ? v : -1;
  lida.linhaExibicao += std::to_string(lida.valor);
  return lida;
}

std::string ArquivoConfiguracao::LerTexto(const std::string& chave) const
{
  const std::int64_t indice = IndiceDaChave(chave);
  if (indice < 0)
    return {};
  const std::string& linha = linhas_[static_cast<std::size_t>(indice)].texto;
  std::string valor = linha.substr(linha.find('=') + 1);
  return AparaBrancos(valor.substr(0, valor.find('#')));
}

std::string ArquivoConfiguracao::Codificar(const std::string& texto) const
{
  if (marca_.codificacao != Codificacao::Utf16LE && marca_.codificacao != Codificacao::Utf16BE)
    // O que o conselheiro grava é ASCII: igual em UTF-8, em Latin-1 e nas páginas ANSI.
    return texto;
  std::string bytes;
  for (char16_t u : Utf8ParaU16(texto)) {
    const char alto = static_cast<char>(u >> 8), baixo = static_cast<char>(u & 0xFF);
    bytes += marca_.codificacao == Codificacao::Utf16LE ? std::string{baixo, alto} : std::string{alto, baixo};
  }
  return bytes;
}

void ArquivoConfiguracao::GravarChave(const std::string& chave, std::int64_t indice, std::int64_t valor)
{
  const std::string texto = chave + " = " + std::to_string(valor);
  LinhaArquivo nova{Codificar(texto), Codificar(kFimDeLinha), texto};
  if (indice > -1) {
    if (static_cast<std::uint64_t>(indice) >= linhas_.size())
      throw std::out_of_range("linha " + std::to_string(indice) + " além do fim do arquivo");
    linhas_[static_cast<std::size_t>(indice)] = std::move(nova);
    return;
  }
  // A última linha sem fim de linha ganha um, para a nova não se colar a ela.
  if (!linhas_.empty() && linhas_.back().fim.empty())
    linhas_.back().fim = Codificar(kFimDeLinha);
  linhas_.push_back(std::move(nova));
}

std::string ArquivoConfiguracao::Bytes() const
{
  std::string bytes = bytesMarca_;
  for (const LinhaArquivo& l : linhas_)
    bytes += l.bytes + l.fim;
  return bytes;
}

std::string NomeBackup(const std::string& caminho, const HoraLocal& hora)
{
  const std::string nome = NomeDoArquivo(caminho);
  const auto ponto = nome.rfind('.');
  const std::string base = ponto == std::string::npos ? nome : nome.substr(0, ponto);
  const std::string extensao = ponto == std::string::npos ? std::string() : nome.substr(ponto);
  char carimbo[32];
  std::snprintf(carimbo, sizeof carimbo, "%02d%02d%02d%02d%02d%02d%03d", hora.ano % 100, hora.mes, hora.dia,
                hora.hora, hora.minuto, hora.segundo, hora.milissegundo);
  return PastaDoArquivo(caminho) + base + "bk" + carimbo + extensao;
}
