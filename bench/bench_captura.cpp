// Captura de 64 MiB pelo executor contra a leitura dos mesmos bytes por um canal simples (cat).
// Cada medida roda num processo novo, para que o pico de memória seja só dela.
#include "wizard/executor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The program measures capture cost by re-running itself as a child process, one per measurement,
// so each child reports only its own time, peak-memory growth and byte count on one line. The
// parent generates the test files, runs each mode five times, keeps the run with the median time,
// and prints the time ratio against plain cat, peak memory relative to output size, and how the
// time scales from 16 to 64 MiB. Child and parent must agree on the three-value line format.
extern char** environ;

namespace {

// On Linux ru_maxrss is in KiB and holds the highest resident size this process has reached.
long PicoKiB()
{
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The second field of statm is the resident size in pages, converted to KiB; with 4096-byte pages
// the factor is 4. If the read fails, the result stays 0.
long RssKiB()
{
  std::ifstream f("/proc/self/statm");
  long total = 0, residente = 0;
  f >> total >> residente;
  return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// Leitura simples: cat no canal, blocos grandes, sem conversão.
std::size_t CanalSimples(const std::string& arquivo)
{
  // cat writes into canal[1]. The parent closes that end after spawning, so read sees end-of-file
  // once cat exits; with that end still open, the loop would never finish.
  int canal[2];
  if (pipe(canal) != 0)
    std::exit(1);
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_adddup2(&a, canal[1], 1);
  posix_spawn_file_actions_addclose(&a, canal[0]);
  const char* argv[] = {"cat", arquivo.c_str(), nullptr};
  pid_t pid;
  posix_spawnp(&pid, "cat", &a, nullptr, const_cast<char**>(argv), environ);
  close(canal[1]);
  std::string dados;
  char buf[65536];
  ssize_t n;
  while ((n = read(canal[0], buf, sizeof buf)) > 0)
    dados.append(buf, static_cast<std::size_t>(n));
  close(canal[0]);
  waitpid(pid, nullptr, 0);
  return dados.size();
}

// Um modo, num processo: imprime "segundos picoKiB tamanho".
int Medir(const std::string& modo, const std::string& arquivo)
{
  // The reported memory is the peak minus the resident size before the measurement, so the
  // process's own baseline is left out.
  const long antes = RssKiB();
  const auto t0 = std::chrono::steady_clock::now();
  std::size_t tamanho = 0;
  if (modo == "executor")
    tamanho = ExecutarComando("cat", {arquivo}).texto.size();
  else
    tamanho = CanalSimples(arquivo);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.6f %ld %zu\n", s, PicoKiB() - antes, tamanho);
  return 0;
}

struct Medida
{
  double segundos;
  long picoKiB;
  std::size_t tamanho;
};

// The child is this same executable called with the mode and the file. A failure to start it or to
// read all three values ends the run with status 1.
Medida RodarModo(const char* eu, const std::string& modo, const std::string& arquivo)
{
  const std::string cmd = std::string("'") + eu + "' " + modo + " '" + arquivo + "'";
  FILE* p = popen(cmd.c_str(), "r");
  Medida m{};
  if (!p || std::fscanf(p, "%lf %ld %zu", &m.segundos, &m.picoKiB, &m.tamanho) != 3)
    std::exit(1);
  pclose(p);
  return m;
}

// Runs are sorted by time and the middle element is returned, which for five runs is the third
// fastest. Its memory and size come from that same run.
Medida Melhor(const char* eu, const std::string& modo, const std::string& arquivo, int rodadas)
{
  std::vector<Medida> ms;
  for (int i = 0; i < rodadas; ++i)
    ms.push_back(RodarModo(eu, modo, arquivo));
  std::sort(ms.begin(), ms.end(), [](const Medida& a, const Medida& b) { return a.segundos < b.segundos; });
  return ms[ms.size() / 2];
}

std::string GerarArquivo(std::size_t mib)
{
  // The pid and the size in the name keep simultaneous runs and the two sizes from overwriting
  // each other.
  const std::string nome = "/tmp/bench_captura_" + std::to_string(getpid()) + "_" + std::to_string(mib);
  // The block mixes bare carriage returns, CRLF and plain newlines, like progress output.
  const std::string bloco = "gbak: writing data for table CLIENTES 12%\r50%\r100%\n"
                            "gbak:    1000 records written\r\n"
                            "gbak: writing index RDB$PRIMARY1\n"
                            "progresso 1\r2\r3\r4\r\n";
  std::ofstream f(nome, std::ios::binary);
  // The target is mib × 2^20 bytes. Only whole blocks are written, so the file can end up to one
  // block longer than the target.
  const std::size_t alvo = mib << 20;
  for (std::size_t escrito = 0; escrito < alvo; escrito += bloco.size())
    f << bloco;
  return nome;
}

} // namespace

int main(int argc, char** argv)
{
  // Exactly two arguments (mode and file) means this is a child measurement.
  if (argc == 3)
    return Medir(argv[1], argv[2]);

  const std::string grande = GerarArquivo(64);
  const std::string pequeno = GerarArquivo(16);
  const Medida cat = Melhor(argv[0], "canal", grande, 5);
  const Medida exe = Melhor(argv[0], "executor", grande, 5);
  const Medida exe16 = Melhor(argv[0], "executor", pequeno, 5);
  std::remove(grande.c_str());
  std::remove(pequeno.c_str());

  // Example: a peak of 131072 KiB for a 67108864-byte output gives 131072 × 1024 / 67108864 = 2.0.
  const double razaoTempo = exe.segundos / cat.segundos;
  const double razaoMemoria = static_cast<double>(exe.picoKiB) * 1024.0 / static_cast<double>(exe.tamanho);
  // Four times the data should take four times as long. For example, 0.8 s versus 0.2 s gives 4 /
  // 4 = 1.00, and anything above 1.00 grows faster than linear.
  const double linear = (exe.segundos / exe16.segundos) / 4.0;
  std::printf("captura: canal simples %.3f s, executor %.3f s (saída %zu bytes)\n", cat.segundos,
              exe.segundos, exe.tamanho);
  std::printf("captura: razao tempo %.2f (alvo <= 2.0) %s\n", razaoTempo, razaoTempo <= 2.0 ? "OK" : "ACIMA");
  std::printf("captura: memoria de pico %.2f x a saida (alvo <= 3) %s\n", razaoMemoria,
              razaoMemoria <= 3.0 ? "OK" : "ACIMA");
  std::printf("captura: 64 MiB / 16 MiB = %.2f x o esperado se linear (1.00)\n", linear);
  return 0;
}
