/*
 * Parses anonymization requests, given as pieces separated by ";". Each trimmed piece is split at
 * its first dot. Both names must pass NomeSqlValido, or the whole piece goes to recusados.
 * Accepted names are uppercased, and a request already present is not added again, so the
 * first-seen order is kept.
 */
#include "launcher/anonimizacao.h"

#include "comum/tokens.h"
#include "launcher/argumentos.h"

#include <algorithm>
#include <cctype>

const char* const kChaveAnonimizar = "Anonimizar";

bool NomeSqlValido(const std::string& nome)
{
  if (nome.empty() || nome.size() > 31 || !std::isalpha(static_cast<unsigned char>(nome[0])))
    return false;
  return std::all_of(nome.begin(), nome.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The u < 128 test keeps out non-ASCII bytes even in a locale where isalnum would accept them.
    return u < 128 && (std::isalnum(u) || c == '_' || c == '$');
  });
}

namespace {

std::string Maiusculas(std::string s)
{
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

PedidosAnonimizacao LerPedidosAnonimizacao(const std::string& valor)
{
  PedidosAnonimizacao r;
  for (const std::string& bruto : SepararTexto(valor, ";")) {
    const std::string trecho = AparaBrancos(bruto);
    if (trecho.empty())
      continue;
    const auto ponto = trecho.find('.');
    // With no dot, coluna stays empty and the piece is refused. "a.b.c" is refused too, because
    // the column "b.c" contains a dot.
    const std::string tabela = ponto == std::string::npos ? trecho : AparaBrancos(trecho.substr(0, ponto));
    const std::string coluna =
        ponto == std::string::npos ? std::string() : AparaBrancos(trecho.substr(ponto + 1));
    if (!NomeSqlValido(tabela) || !NomeSqlValido(coluna)) {
      r.recusados.push_back(trecho);
      continue;
    }
    const PedidoAnonimizacao p{Maiusculas(tabela), Maiusculas(coluna)};
    // Duplicates are detected after uppercasing, so "t.c;T.C" yields a single request.
    if (std::find(r.pedidos.begin(), r.pedidos.end(), p) == r.pedidos.end())
      r.pedidos.push_back(p);
  }
  return r;
}
