#pragma once
// Os valores do Firebird como texto, exatos: um NUMERIC com todos os dígitos e a sua escala, datas e horas
// em ISO 8601 com a fração de segundo do Firebird (décimos de milésimo), números de ponto flutuante no
// menor texto que volta ao mesmo valor.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// valor × 10^escala: (12345, -2) dá "123.45"; (-5, -2) dá "-0.05"; (7, 0) dá "7".
void AcrescentarEscalado(std::string& saida, std::int64_t valor, int escala);
// Dias desde 1858-11-17 (ISC_DATE): "2025-03-01".
void AcrescentarData(std::string& saida, std::int32_t dias);
// Décimos de milésimo de segundo desde a meia-noite (ISC_TIME): "14:05:09", e a fração só quando há,
// sem zeros no fim ("14:05:09.25").
void AcrescentarHora(std::string& saida, std::uint32_t decimosDeMilesimo);
void AcrescentarDouble(std::string& saida, double valor);
void AcrescentarFloat(std::string& saida, float valor);
// Bytes em hexadecimal maiúsculo (OCTETS, BLOB binário).
void AcrescentarHex(std::string& saida, std::string_view bytes);
// Texto vindo do banco: UTF-8 válido como está; senão cada byte é o caractere do mesmo código (um
// banco com CHARACTER SET NONE guarda o que o programa gravou).
void AcrescentarTextoDoBanco(std::string& saida, std::string_view bytes);
// Os primeiros `caracteres` caracteres UTF-8 (um CHAR(n) chega preenchido até os bytes do tipo).
std::string_view PrimeirosCaracteres(std::string_view utf8, std::size_t caracteres);
