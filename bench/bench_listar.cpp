// Varredura recursiva de 100 000 entradas pelo ListarArquivos contra o find do sistema
// (find DIR -printf '%p\n' > /dev/null), lado a lado na mesma execução e com o cache já quente.
// O find assim não consulta nada além da leitura das pastas; ListarArquivos guarda o tamanho de
// cada arquivo e faz um stat por arquivo. Por isso também se mede find -printf '%p %s\n', que faz
// o mesmo trabalho.
#include "environment/U_Funcoes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The program builds a temporary tree of kEntradas entries and warms the cache with one untimed
// pass of each tool. It then times, in alternating order, find printing names, ListarArquivos, and
// find printing names with sizes, for kRodadas rounds. It prints best and median times and both
// ratios. The verdict is OK only when the median ratio against name-only find is at most kAlvo and
// the item count matches the entries created; a mismatch also makes the exit status 1.
extern char** environ;

namespace {

// This count includes the folders as well as the files.
constexpr int kEntradas = 100000;
constexpr int kRodadas = 7;
constexpr double kAlvo = 1.5;

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point ini, Relogio::time_point fim)
{
  return std::chrono::duration<double, std::milli>(fim - ini).count();
}

// 10 pastas com 10 subpastas cada; os arquivos ficam nas subpastas e o resto na raiz.
int CriarArvore(const std::string& raiz)
{
  int entradas = 0;
  std::vector<std::string> folhas;
  for (int i = 0; i < 10; ++i) {
    const std::string p = raiz + "/pasta_" + std::to_string(i);
    mkdir(p.c_str(), 0755);
    ++entradas;
    for (int j = 0; j < 10; ++j) {
      const std::string s = p + "/sub_" + std::to_string(j);
      mkdir(s.c_str(), 0755);
      ++entradas;
      folhas.push_back(s);
    }
  }
  // With 10 folders and 100 subfolders, (100000 − 110) / 100 = 998 files go in each subfolder.
  // That makes 99800 files, and the remaining 90 are created in the root by the loop below.
  const int porFolha = (kEntradas - entradas) / static_cast<int>(folhas.size());
  char nome[64];
  // An entry is counted only when open succeeds. Every seventh file (n % 7 == 0) gets 10 bytes of
  // the name buffer and the rest stay empty, so the sizes vary.
  const auto criar = [&](const std::string& pasta, int n) {
    std::snprintf(nome, sizeof nome, "/arquivo_%05d.dat", n);
    const int fd = open((pasta + nome).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
      if (n % 7 == 0 && write(fd, nome, 10) != 10)
        std::perror("write");
      close(fd);
      ++entradas;
    }
  };
  for (const std::string& f : folhas)
    for (int n = 0; n < porFolha; ++n)
      criar(f, n);
  // Numbering in the root starts again from 0. The names cannot collide with the subfolder files
  // because they live in a different folder.
  for (int n = 0; entradas < kEntradas; ++n)
    criar(raiz, n);
  return entradas;
}

double MedirFind(const std::string& raiz, const char* formato)
{
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // find's output goes to /dev/null, so the measured time is spawn, traversal and wait, with
  // nothing read back.
  posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"find", raiz.c_str(), "-printf", formato, nullptr};
  const auto ini = Relogio::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "find", &acoes, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::fprintf(stderr, "find não pôde ser iniciado\n");
    std::exit(2);
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  const auto fim = Relogio::now();
  posix_spawn_file_actions_destroy(&acoes);
  return Ms(ini, fim);
}

double MedirListar(const std::string& raiz, std::size_t* itens)
{
  ListaComValor arquivos;
  ListaComValor pastas;
  const auto ini = Relogio::now();
  ListarArquivos(raiz, "", "", &arquivos, &pastas, true, nullptr, nullptr, false);
  const auto fim = Relogio::now();
  *itens = arquivos.size() + pastas.size();
  return Ms(ini, fim);
}

double Mediana(std::vector<double> v)
{
  // The vector is taken by value, so nth_element reorders only the copy. With 7 values index 3 is
  // the exact median; with an even count it picks the upper of the two middle values.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

} // namespace

int main()
{
  // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's writable buffer.
  std::string modelo = (std::filesystem::temp_directory_path() / "bench-listar-XXXXXX").string();
  if (mkdtemp(modelo.data()) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  const std::string raiz = modelo;
  const auto iniCriar = Relogio::now();
  const int entradas = CriarArvore(raiz);
  std::printf("árvore de %d entradas criada em %.0f ms (%s)\n", entradas, Ms(iniCriar, Relogio::now()),
              raiz.c_str());

  const char* const soNome = "%p\n";
  const char* const comTamanho = "%p %s\n";
  std::size_t itens = 0;
  // These warm-up runs are not recorded.
  MedirFind(raiz, soNome); // aquece o cache de diretórios e inodes
  MedirFind(raiz, comTamanho);
  MedirListar(raiz, &itens);
  std::vector<double> tFind;
  std::vector<double> tFindTamanho;
  std::vector<double> tListar;
  // Each round runs all three measurements back to back, so changes in cache or machine load hit
  // them alike.
  for (int r = 0; r < kRodadas; ++r) {
    tFind.push_back(MedirFind(raiz, soNome));
    tListar.push_back(MedirListar(raiz, &itens));
    tFindTamanho.push_back(MedirFind(raiz, comTamanho));
  }
  std::filesystem::remove_all(raiz);

  const auto melhor = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  std::printf("itens listados: %zu\n", itens);
  std::printf("find -printf '%%p\\n':    melhor %7.1f ms  mediana %7.1f ms\n", melhor(tFind), Mediana(tFind));
  std::printf("find -printf '%%p %%s\\n': melhor %7.1f ms  mediana %7.1f ms\n", melhor(tFindTamanho),
              Mediana(tFindTamanho));
  std::printf("ListarArquivos:         melhor %7.1f ms  mediana %7.1f ms\n", melhor(tListar),
              Mediana(tListar));
  const double razao = Mediana(tListar) / Mediana(tFind);
  const double razaoTamanho = Mediana(tListar) / Mediana(tFindTamanho);
  std::printf("razão contra find '%%p': melhores %.2f, medianas %.2f\n", melhor(tListar) / melhor(tFind),
              razao);
  std::printf("razão contra find '%%p %%s' (também um stat por arquivo): melhores %.2f, medianas %.2f\n",
              melhor(tListar) / melhor(tFindTamanho), razaoTamanho);
  if (itens != static_cast<std::size_t>(entradas))
    std::printf("ERRO: %zu itens para %d entradas\n", itens, entradas);
  std::printf("listar: razao %.2f (alvo <= %.1f) %s\n", razao, kAlvo,
              razao <= kAlvo && itens == static_cast<std::size_t>(entradas) ? "OK" : "ACIMA");
  return itens == static_cast<std::size_t>(entradas) ? 0 : 1;
}
