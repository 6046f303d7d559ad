/*
 * Converts between history entries and file text. Each entry is one line of two tab-escaped
 * fields, and reading reverses the escapes and skips lines that don't fit. Rewriting keeps only
 * the newest entries, and user names become file names made of safe characters.
 */
#include "launcher/historico.h"

#include "launcher/saida_texto.h"

#include <cctype>

namespace {

// O inverso do campo tabulado; falso quando o escape não tem a forma.
bool Desfazer(std::string_view campo, std::string& saida)
{
  saida.clear();
  for (std::size_t i = 0; i < campo.size(); ++i) {
    if (campo[i] != '\\') {
      saida += campo[i];
      continue;
    }
    // A backslash at the end of the field, or followed by anything other than \, t, n or r, makes
    // the field invalid; this includes \N.
    if (++i == campo.size())
      return false;
    switch (campo[i]) {
    case '\\':
      saida += '\\';
      break;
    case 't':
      saida += '\t';
      break;
    case 'n':
      saida += '\n';
      break;
    case 'r':
      saida += '\r';
      break;
    default:
      return false;
    }
  }
  return true;
}

} // namespace

std::string LinhaHistorico(const EntradaHistorico& e)
{
  std::string linha;
  AcrescentarCampoTabulado(linha, false, e.quando);
  linha += '\t';
  AcrescentarCampoTabulado(linha, false, e.sql);
  linha += '\n';
  return linha;
}

std::vector<EntradaHistorico> LerHistorico(std::string_view conteudo)
{
  std::vector<EntradaHistorico> r;
  while (!conteudo.empty()) {
    const std::size_t fim = conteudo.find('\n');
    std::string_view linha = conteudo.substr(0, fim);
    conteudo.remove_prefix(fim == std::string_view::npos ? conteudo.size() : fim + 1);
    if (!linha.empty() && linha.back() == '\r')
      linha.remove_suffix(1);
    const std::size_t tab = linha.find('\t');
    // Exactly one tab is required, since escaped fields contain none.
    if (tab == std::string_view::npos || linha.find('\t', tab + 1) != std::string_view::npos)
      continue;
    EntradaHistorico e;
    if (!Desfazer(linha.substr(0, tab), e.quando) || !Desfazer(linha.substr(tab + 1), e.sql) || e.sql.empty())
      continue;
    r.push_back(std::move(e));
  }
  return r;
}

std::string ConteudoHistorico(const std::vector<EntradaHistorico>& entradas, std::size_t limite)
{
  std::string r;
  // Keeps the tail: 700 entries with limite 500 start at index 200; limite 0 gives empty text.
  const std::size_t de = entradas.size() > limite ? entradas.size() - limite : 0;
  for (std::size_t i = de; i < entradas.size(); ++i)
    r += LinhaHistorico(entradas[i]);
  return r;
}

std::string NomeArquivoHistorico(std::string_view usuario)
{
  static const char* const hex = "0123456789ABCDEF";
  std::string r;
  for (char c : usuario) {
    const auto u = static_cast<unsigned char>(c);
    // "." and "/" are escaped too, so "../x" becomes "%2E%2E%2Fx.txt"; an empty name yields
    // "%.txt".
    if (u < 128 && (std::isalnum(u) || c == '_' || c == '$')) {
      r += c;
    } else {
      r += '%';
      r += hex[u >> 4];
      r += hex[u & 0xF];
    }
  }
  return (r.empty() ? std::string("%") : r) + ".txt";
}
