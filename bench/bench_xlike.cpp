// Pior caso do casamento de máscaras: máscaras de até 64 caracteres contra textos de até 4 KiB.
// Cada caso é medido várias vezes; vale a mediana de cada um e, no fim, o pior caso.
#include "environment/U_Funcoes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The program times XLike against masks built to be slow, most of them also repeated
// case-insensitively, plus 3000 random cases from a fixed seed. Each case is timed as the median
// of kRepeticoes calls. Fixed cases are printed one by one and random cases only by their worst
// time. The final verdict compares the slowest median of all cases with kLimiteUs. The limit is
// 1000 µs, that is 1 ms per call.
constexpr double kLimiteUs = 1000.0;
constexpr int kRepeticoes = 9;

// diferenciar goes straight to XLike's third argument; false marks the case-insensitive versions.
struct Caso
{
  std::string nome;
  std::string texto;
  std::string mascara;
  bool diferenciar;
};

std::string Repetir(const std::string& s, std::size_t vezes)
{
  std::string r;
  for (std::size_t k = 0; k < vezes; ++k)
    r += s;
  return r;
}

// Mediana dos tempos de uma chamada, em microssegundos.
double MedirUs(const Caso& c, bool* resultado)
{
  std::vector<double> tempos;
  for (int k = 0; k < kRepeticoes; ++k) {
    const auto ini = std::chrono::steady_clock::now();
    *resultado = XLike(c.texto, c.mascara, c.diferenciar);
    const auto fim = std::chrono::steady_clock::now();
    tempos.push_back(std::chrono::duration<double, std::micro>(fim - ini).count());
  }
  // With 9 repetitions the median is at index 4.
  std::nth_element(tempos.begin(), tempos.begin() + kRepeticoes / 2, tempos.end());
  return tempos[kRepeticoes / 2];
}

std::vector<Caso> CasosFixos()
{
  const std::string a4k(4096, 'a');
  const std::string quaseA = std::string(4095, 'a') + "c";
  // "ç" is two bytes in UTF-8, so 2048 copies make 4096 bytes.
  const std::string cedilhas = Repetir("ç", 2048); // 4 KiB em UTF-8
  // 31 × "*a" plus "*b" is 64 characters, the largest mask length tested.
  const std::string estrelas = Repetir("*a", 31) + "*b";
  std::vector<Caso> casos = {
      {"*a*a...*b contra a^4096", a4k, estrelas, true},
      {"*a*a...*b contra a^4095 b", std::string(4095, 'a') + "b", estrelas, true},
      {"*a*a...*b contra a^4095 c", quaseA, estrelas, true},
      {"*a*a...*a contra a^4095 c", quaseA, Repetir("*a", 32), true},
      {"*a^62 b contra a^4096", a4k, "*" + std::string(62, 'a') + "b", true},
      {"*a^62 c contra a^4095 c", quaseA, "*" + std::string(62, 'a') + "c", true},
      {"*a?a?...b contra a^4096", a4k, "*" + Repetir("a?", 31) + "b", true},
      {"*a^61 b* contra a^4096 (trecho do meio)", a4k, "*" + std::string(61, 'a') + "b*", true},
      {"*a^15 b* contra a^4096 (trecho do meio)", a4k, "*" + std::string(15, 'a') + "b*", true},
      {"*a^15 b*a^15 b*... contra a^4096", a4k, Repetir("*" + std::string(15, 'a') + "b", 4) + "*", true},
      {"*a?a?...b* contra a^4096 (trecho do meio)", a4k, "*" + Repetir("a?", 30) + "b*", true},
      {"*?^62 b contra a^4096", a4k, "*" + std::string(62, '?') + "b", true},
      {"?^63 * contra a^4096", a4k, std::string(63, '?') + "*", true},
      {"*aa*aa...*b contra a^4096", a4k, Repetir("*aa", 21) + "*b", true},
      {"*a*?*a*?... contra a^4095 c", quaseA, Repetir("*a*?", 16), true},
      {">*a*a...*b contra a^4096", a4k, ">" + Repetir("*a", 31) + "*b", true},
      {"*ç*ç...*b contra ç^2048", cedilhas, Repetir("*ç", 31) + "*b", true},
  };
  // As mesmas sem diferenciar maiúsculas: máscara em maiúsculas, texto em minúsculas.
  const std::size_t n = casos.size();
  // The loop stops at the original count n because push_back grows the vector; bounding it by
  // casos.size() would keep visiting the copies it adds.
  for (std::size_t k = 0; k < n; ++k) {
    Caso c = casos[k];
    // Only ASCII a–z are uppercased by subtracting 32. The UTF-8 bytes of "ç" fall outside that
    // range and stay as they are, which is why a separate "Ç" case is added below.
    for (char& ch : c.mascara)
      if (ch >= 'a' && ch <= 'z')
        ch = static_cast<char>(ch - 32);
    c.nome += " (sem diferenciar)";
    c.diferenciar = false;
    casos.push_back(c);
  }
  casos.push_back({"*Ç*Ç...*B contra ç^2048 (sem diferenciar)", cedilhas, Repetir("*Ç", 31) + "*B", false});
  return casos;
}

// Máscaras aleatórias de muitos curingas contra textos quase uniformes: buscas que acham
// o literal em quase toda posição e falham só no fim.
std::vector<Caso> CasosAleatorios(int quantos)
{
  // The fixed seed makes the random cases the same on every run.
  std::mt19937 gerador(12345u);
  std::vector<Caso> casos;
  // The letters repeat to weight the draw: 4 of the 11 characters are 'a', 3 are '*', 2 are '?',
  // and 'b' and '>' appear once each.
  const std::string alfabeto = "aaaa***??b>";
  for (int k = 0; k < quantos; ++k) {
    std::string mascara(std::uniform_int_distribution<int>(1, 64)(gerador), ' ');
    for (char& ch : mascara)
      ch = alfabeto[std::uniform_int_distribution<std::size_t>(0, alfabeto.size() - 1)(gerador)];
    std::string texto(std::uniform_int_distribution<int>(1024, 4096)(gerador), 'a');
    // Zero to three positions become 'b', so a 'b' in the mask usually matches late or not at all.
    // Two draws can land on the same position.
    for (int b = std::uniform_int_distribution<int>(0, 3)(gerador); b > 0; --b)
      texto[std::uniform_int_distribution<std::size_t>(0, texto.size() - 1)(gerador)] = 'b';
    // Odd k is case-sensitive and even k is not, so both modes are sampled equally.
    casos.push_back({"aleatório " + std::to_string(k), texto, mascara, (k & 1) != 0});
  }
  return casos;
}

} // namespace

int main()
{
  std::vector<Caso> casos = CasosFixos();
  const std::size_t fixos = casos.size();
  for (Caso& c : CasosAleatorios(3000))
    casos.push_back(std::move(c));

  double pior = 0;
  std::string nomePior;
  double piorAleatorio = 0;
  for (std::size_t k = 0; k < casos.size(); ++k) {
    const Caso& c = casos[k];
    bool resultado = false;
    const double us = MedirUs(c, &resultado);
    if (k < fixos)
      std::printf("%-60s %8.1f us  %s\n", c.nome.c_str(), us, resultado ? "casa" : "não casa");
    else
      piorAleatorio = std::max(piorAleatorio, us);
    // The overall worst covers fixed and random cases alike.
    if (us > pior) {
      pior = us;
      nomePior = c.nome;
    }
  }
  std::printf("%-60s %8.1f us  (pior de %zu)\n", "aleatórios", piorAleatorio, casos.size() - fixos);
  std::printf("pior caso: %s\n", nomePior.c_str());
  std::printf("xlike: max %.1f us (limite %.0f us) %s\n", pior, kLimiteUs, pior < kLimiteUs ? "OK" : "ACIMA");
  return 0;
}
