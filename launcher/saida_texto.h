#pragma once
// Valores de um resultado escritos como texto: CSV (RFC 4180) para a exportação e linhas separadas por
// tabulação para a execução automática.
#include <string>
#include <string_view>

// Um campo CSV: entre aspas quando tem vírgula, aspas, CR ou LF (as aspas de dentro dobradas), ou quando
// é o texto vazio; NULL é o campo vazio sem aspas, para os dois não se confundirem.
void AcrescentarCampoCsv(std::string& linha, bool nulo, std::string_view valor);
// Fim de registro do CSV: CR LF.
extern const char* const kFimRegistroCsv;

// Um campo tabulado: "\" vira "\\", tabulação "\t", LF "\n" e CR "\r", para cada linha ser um registro
// e cada tabulação uma coluna; NULL é "\N".
void AcrescentarCampoTabulado(std::string& linha, bool nulo, std::string_view valor);
