/*
 * Splits and joins text around separators using 1-based positions; RetirarToken and SepararTexto
 * are both built on ExtrairToken, consuming the text one token at a time.
 */
#include "comum/tokens.h"

std::string ExtrairToken(const std::string& texto, std::size_t& posicao, const std::string& separador)
{
  // Position 1 is index 0; past the end, the position still advances by the separator length and
  // an empty token is returned.
  const std::size_t inicio = posicao - 1;
  if (inicio >= texto.size()) {
    posicao += separador.size();
    return {};
  }
  const std::size_t achado = separador.empty() ? std::string::npos : texto.find(separador, inicio);
  const std::string token =
      texto.substr(inicio, achado == std::string::npos ? std::string::npos : achado - inicio);
  // Advances by the token plus the separator: "ab,c" from position 1 with "," yields "ab" and
  // position 4, which is the "c".
  posicao += token.size() + separador.size();
  return token;
}

std::string RetirarToken(std::string& texto, const std::string& separador)
{
  std::size_t posicao = 1;
  const std::string token = ExtrairToken(texto, posicao, separador);
  texto = posicao - 1 < texto.size() ? texto.substr(posicao - 1) : std::string();
  return token;
}

TnStringArray SepararTexto(std::string texto, const std::string& separador)
{
  TnStringArray partes;
  while (!texto.empty())
    partes.push_back(RetirarToken(texto, separador));
  return partes;
}

void AcrescentarTexto(std::string& texto, const std::string& item, const std::string& separador)
{
  if (!texto.empty())
    texto += separador;
  texto += item;
}

std::string AparaBrancos(const std::string& texto)
{
  const auto branco = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t inicio = 0;
  std::size_t fim = texto.size();
  while (inicio < fim && branco(texto[inicio]))
    ++inicio;
  while (fim > inicio && branco(texto[fim - 1]))
    --fim;
  return texto.substr(inicio, fim - inicio);
}
