/*
 * Appends one value to a text line, either as a CSV field or as a tab-separated field escaped so
 * that it stays on one line.
 */
#include "launcher/saida_texto.h"

const char* const kFimRegistroCsv = "\r\n";

void AcrescentarCampoCsv(std::string& linha, bool nulo, std::string_view valor)
{
  if (nulo)
    return;
  // An empty non-NULL value falls through to the quoted branch and becomes "", which keeps it
  // distinct from NULL, written as nothing.
  if (!valor.empty() && valor.find_first_of(",\"\r\n") == std::string_view::npos) {
    linha.append(valor);
    return;
  }
  linha += '"';
  for (char c : valor) {
    if (c == '"')
      linha += '"';
    linha += c;
  }
  linha += '"';
}

void AcrescentarCampoTabulado(std::string& linha, bool nulo, std::string_view valor)
{
  if (nulo) {
    linha += "\\N";
    return;
  }
  std::size_t copiado = 0;
  for (std::size_t i = 0; i < valor.size(); ++i) {
    const char c = valor[i];
    const char* troca = c == '\\'   ? "\\\\"
                        : c == '\t' ? "\\t"
                        : c == '\n' ? "\\n"
                        : c == '\r' ? "\\r"
                                    : nullptr;
    if (!troca)
      continue;
    // Each unescaped run is copied in one append before its replacement: "a\tb" gives "a", then
    // "\t", then the tail "b".
    linha.append(valor.substr(copiado, i - copiado));
    linha += troca;
    copiado = i + 1;
  }
  linha.append(valor.substr(copiado));
}
