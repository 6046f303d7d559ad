#pragma once
// Números como o conselheiro os aceita, digitados nos campos ou lidos do firebird.conf.
#include <cstdint>
#include <string>

// Número inteiro de 32 bits com sinal, em decimal; brancos só antes dele.
bool LerInteiro32(const std::string& texto, std::int32_t& valor);
// O mesmo, em 64 bits.
bool LerInteiro64(const std::string& texto, std::int64_t& valor);
// Número decimal com o separador dado (o do locale do usuário) e expoente opcional ("62,5", "1E2");
// brancos em volta são aceitos. Calculado em precisão estendida.
bool LerDecimal(const std::string& texto, char separador, long double& valor);
