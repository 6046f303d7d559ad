#pragma once
// O que a máquina tem: memória física e processadores.
#include <cstdint>

// Memória física total, em bytes (Windows: GlobalMemoryStatusEx; Linux: sysinfo).
std::uint64_t MemoriaFisicaTotal();
// Processadores lógicos que o sistema dá a este programa (Windows: GetSystemInfo; Linux: os que estão
// ligados, sysconf).
std::uint32_t ProcessadoresLogicos();
