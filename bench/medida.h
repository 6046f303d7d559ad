#pragma once
// O que as medidas dividem: o tempo de um processo inteiro e a mediana das rodadas.
#include "plataforma/processo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Segundos de um processo do começo ao fim; uma falha encerra a medida (um tempo de erro não vale).
inline double Cronometrar(const std::string& programa, const std::vector<std::string>& args,
                          const std::vector<VariavelAmbiente>& ambiente = {})
{
  const auto t0 = std::chrono::steady_clock::now();
  std::string saida;
  const FimProcesso fim =
      ExecutarProcesso(programa, args, ambiente, [&](const char* d, std::size_t n) { saida.append(d, n); });
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (fim.codigo != 0 || fim.sinal != 0) {
    std::fprintf(stderr, "%s falhou (%d, sinal %d):\n%s\n", programa.c_str(), fim.codigo, fim.sinal,
                 saida.c_str());
    std::exit(1);
  }
  return s;
}

inline double Mediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
