/*
 * Exercises ListarArquivos, which appends the files and subfolders of a folder to two
 * ListaComValor lists as ItemLista entries (path in texto, size or DOS date in valor), filtered by
 * ';'-separated Incluir/Excluir patterns, with recursion chosen by the sixth argument, optional
 * folder and file counters and a progress callback. Each test builds a small tree inside a
 * PastaTemporaria, runs the listing and compares paths made relative to the root and sorted, or,
 * for the order test, against a depth-first reference walk. The cases cover filtering, appending
 * to lists that already have items, the current folder, null lists, counters carried across calls,
 * 32-bit sizes, DOS dates, symbolic links and unreadable folders.
 */
#include "environment/U_Funcoes.h"

#include "auxiliares/firebird_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The temporary ofstream is closed at the end of the statement, so the file holds all its bytes
// before the next step; a size of 0 gives an empty file.
void CriarArquivo(const std::string& caminho, std::size_t tamanho = 0)
{
  std::ofstream(caminho, std::ios::binary) << std::string(tamanho, 'x');
}

void CriarPasta(const std::string& caminho)
{
  // Creates any missing parents as well, so a nested path can be made in one call.
  fs::create_directories(caminho);
}

// Caminhos relativos à raiz, para mensagens legíveis e comparação sem a pasta temporária.
std::vector<std::string> Relativos(const ListaComValor& lista, const std::string& raiz)
{
  std::vector<std::string> r;
  for (const ItemLista& i : lista)
    r.push_back(i.texto.rfind(raiz + "/", 0) == 0 ? i.texto.substr(raiz.size() + 1) : "FORA: " + i.texto);
  return r;
}

std::vector<std::string> Ordenados(std::vector<std::string> v)
{
  // Sorted because directory read order is not fixed; only the order test compares unsorted.
  std::sort(v.begin(), v.end());
  return v;
}

// Árvore pequena usada pelos filtros: duas pastas, arquivos .dll e .txt em cada nível.
void CriarArvoreFiltros(const std::string& raiz)
{
  CriarPasta(raiz + "/temp");
  CriarPasta(raiz + "/sub/fundo");
  CriarArquivo(raiz + "/a.dll", 3);
  CriarArquivo(raiz + "/b.txt", 5);
  // Upper-case extension to check that patterns ignore case.
  CriarArquivo(raiz + "/temp/c.DLL");
  CriarArquivo(raiz + "/temp/d.txt");
  CriarArquivo(raiz + "/sub/e.dll");
  // A file named temp, so an Excluir of "temp" can be seen to hit a file as well as the folder.
  CriarArquivo(raiz + "/sub/fundo/temp");
}

// Percurso de referência em profundidade, na ordem de leitura da pasta.
void PercorrerReferencia(const std::string& pasta, std::vector<std::string>& arquivos,
                         std::vector<std::string>& pastas)
{
  for (const fs::directory_entry& e : fs::directory_iterator(pasta)) {
    // Paths are joined with "/" by hand, the same form ListarArquivos is expected to produce.
    const std::string caminho = pasta + "/" + e.path().filename().string();
    if (e.is_directory()) {
      // The folder is recorded before descending, so it precedes everything inside it, and the
      // walk recurses at once, as the function under test must.
      pastas.push_back(caminho);
      PercorrerReferencia(caminho, arquivos, pastas);
    } else {
      arquivos.push_back(caminho);
    }
  }
}

// Full paths in list order, for the tests that check order or use relative paths directly.
std::vector<std::string> Textos(const ListaComValor& lista)
{
  std::vector<std::string> r;
  for (const ItemLista& i : lista)
    r.push_back(i.texto);
  return r;
}

} // namespace

TEST(ListarArquivos, IncluirEExcluir)
{
  PastaTemporaria tmp;
  const std::string raiz = tmp.caminho();
  CriarArvoreFiltros(raiz);

  struct Caso
  {
    std::string incluir;
    std::string excluir;
    std::vector<std::string> arquivos;
    std::vector<std::string> pastas;
  };
  // In the " *.TXT ; a* " case surrounding spaces are dropped and a file passes if any pattern
  // matches, so a.dll enters through a*; with "/SUB/" the sub folder and everything below it
  // vanish despite the case difference.
  const std::vector<Caso> casos = {
      {"",
       "",
       {"a.dll", "b.txt", "sub/e.dll", "sub/fundo/temp", "temp/c.DLL", "temp/d.txt"},
       {"sub", "sub/fundo", "temp"}},
      // 'temp' reprova a pasta no primeiro teste, mas Excluir não casa com "/temp/": listada e percorrida.
      {"", "temp", {"a.dll", "b.txt", "sub/e.dll", "temp/c.DLL", "temp/d.txt"}, {"sub", "sub/fundo", "temp"}},
      // Reprovada por Incluir e casando "/temp/": nem listada nem percorrida.
      {"*.dll", "/temp/", {"a.dll", "sub/e.dll"}, {"sub", "sub/fundo"}},
      // Aprovada no primeiro teste: o Excluir entre separadores nem é consultado.
      {"",
       "/temp/",
       {"a.dll", "b.txt", "sub/e.dll", "sub/fundo/temp", "temp/c.DLL", "temp/d.txt"},
       {"sub", "sub/fundo", "temp"}},
      // Incluir nunca deixa uma pasta de fora; sem diferenciar maiúsculas.
      {"*.dll", "", {"a.dll", "sub/e.dll", "temp/c.DLL"}, {"sub", "sub/fundo", "temp"}},
      {" *.TXT ; a* ", "", {"a.dll", "b.txt", "temp/d.txt"}, {"sub", "sub/fundo", "temp"}},
      {"*.dll", "/SUB/", {"a.dll", "temp/c.DLL"}, {"temp"}},
      {"", "*", {}, {}},
      // Reprova todo nome, mas nenhum nome entre separadores: fora os arquivos, ficam as pastas.
      {"", ">*/", {}, {"sub", "sub/fundo", "temp"}},
  };
  for (const Caso& c : casos) {
    ListaComValor arquivos;
    ListaComValor pastas;
    // The same tree is listed for every case, recursively, into fresh lists, with no counters or
    // callback and sizes as values.
    ListarArquivos(raiz, c.incluir, c.excluir, &arquivos, &pastas, true, nullptr, nullptr, false);
    const std::string rotulo = "Incluir '" + c.incluir + "' Excluir '" + c.excluir + "'";
    EXPECT_EQ(Ordenados(Relativos(arquivos, raiz)), c.arquivos) << rotulo;
    EXPECT_EQ(Ordenados(Relativos(pastas, raiz)), c.pastas) << rotulo;
  }
}

TEST(ListarArquivos, OrdemEmProfundidadeECaminhosIguaisComOuSemSeparador)
{
  PastaTemporaria tmp;
  const std::string raiz = tmp.caminho();
  CriarArvoreFiltros(raiz);
  // Twelve more files and nested folders make the tree large enough that a wrong visiting order is
  // unlikely to match the reference by chance.
  for (int k = 0; k < 12; ++k) {
    CriarArquivo(raiz + "/sub/n" + std::to_string(k));
    CriarPasta(raiz + "/sub/fundo/p" + std::to_string(k));
    CriarArquivo(raiz + "/sub/fundo/p" + std::to_string(k) + "/f");
  }
  std::vector<std::string> esperadoArquivos;
  std::vector<std::string> esperadoPastas;
  PercorrerReferencia(raiz, esperadoArquivos, esperadoPastas);

  // The root with and without a trailing separator must give the same paths, with no doubled "/".
  for (const std::string& pasta : {raiz, raiz + "/"}) {
    // Lists that already have an item, to show the function only appends.
    ListaComValor arquivos{{"já estava", 7}};
    ListaComValor pastas{{"já estava", 9}};
    ListarArquivos(pasta, "", "", &arquivos, &pastas, true, nullptr, nullptr, false);
    ASSERT_FALSE(arquivos.empty());
    ASSERT_FALSE(pastas.empty());
    // Só acrescenta: o que a lista já tinha fica no começo.
    EXPECT_EQ(arquivos.front().texto, "já estava");
    EXPECT_EQ(pastas.front().valor, 9u);
    arquivos.erase(arquivos.begin());
    pastas.erase(pastas.begin());
    EXPECT_EQ(Textos(arquivos), esperadoArquivos) << pasta;
    EXPECT_EQ(Textos(pastas), esperadoPastas) << pasta;
    // No folder path may end with the separator.
    for (const ItemLista& p : pastas)
      EXPECT_NE(p.texto.back(), '/') << p.texto;
  }

  ListaComValor arquivos;
  ListaComValor pastas;
  // Without recursion only the root's own entries appear: two files and two folders.
  ListarArquivos(raiz, "", "", &arquivos, &pastas, false, nullptr, nullptr, false);
  EXPECT_EQ(Ordenados(Relativos(arquivos, raiz)), (std::vector<std::string>{"a.dll", "b.txt"}));
  EXPECT_EQ(Ordenados(Relativos(pastas, raiz)), (std::vector<std::string>{"sub", "temp"}));
}

TEST(ListarArquivos, PastaVaziaListaAPastaCorrenteComNomesSimples)
{
  PastaTemporaria tmp;
  CriarArvoreFiltros(tmp.caminho());
  const fs::path antes = fs::current_path();
  // Lists the current folder, so the working folder is switched and restored before any check,
  // keeping later tests and the temporary folder's removal unaffected.
  fs::current_path(tmp.caminho());
  ListaComValor arquivos;
  ListaComValor pastas;
  // Excluir "/sub/;sub" drops the sub folder and all it holds; the expected names carry no "./"
  // prefix.
  ListarArquivos("", "", "/sub/;sub", &arquivos, &pastas, true, nullptr, nullptr, false);
  fs::current_path(antes);
  EXPECT_EQ(Ordenados(Textos(arquivos)),
            (std::vector<std::string>{"a.dll", "b.txt", "temp/c.DLL", "temp/d.txt"}));
  EXPECT_EQ(Textos(pastas), (std::vector<std::string>{"temp"}));
}

TEST(ListarArquivos, SemListasOuSemPastaNadaMudaNasListasNemNosContadores)
{
  PastaTemporaria tmp;
  CriarArvoreFiltros(tmp.caminho());
  // Counters start at non-zero values so any change, even a reset, is visible.
  int32_t contPastas = 19;
  int32_t contArquivos = 39;
  int chamadas = 0;
  const auto progresso = [&] { ++chamadas; };

  // With both lists null nothing is counted or reported, even though counters and callback are
  // given.
  ListarArquivos(tmp.caminho(), "", "", nullptr, nullptr, true, &contPastas, &contArquivos, false, progresso);
  ListaComValor arquivos{{"x", 1}};
  ListaComValor pastas{{"y", 2}};
  // A missing path and a path that is a file must leave both lists, counters and the callback
  // untouched.
  ListarArquivos(tmp / "nao-existe", "", "", &arquivos, &pastas, true, &contPastas, &contArquivos, false,
                 progresso);
  ListarArquivos(tmp / "a.dll", "", "", &arquivos, &pastas, true, &contPastas, &contArquivos, false,
                 progresso);
  EXPECT_EQ(arquivos.size(), 1u);
  EXPECT_EQ(pastas.size(), 1u);
  EXPECT_EQ(contPastas, 19);
  EXPECT_EQ(contArquivos, 39);
  EXPECT_EQ(chamadas, 0);
}

TEST(ListarArquivos, SemListasNemAbreAPasta)
{
  // A leitura de uma pasta atualiza o seu atime: com o atime antigo, dá para ver se ela foi aberta.
  PastaTemporaria tmp;
  CriarArvoreFiltros(tmp.caminho());
  const auto atime = [&] {
    struct stat st
    {};
    ::stat(tmp.caminho().c_str(), &st);
    return st.st_atim.tv_sec;
  };
  const auto envelhecer = [&] {
    // Sets only the folder's atime to a fixed old instant; UTIME_OMIT keeps its mtime.
    const struct timespec tempos[2] = {{946684800, 0}, {0, UTIME_OMIT}};
    return ::utimensat(AT_FDCWD, tmp.caminho().c_str(), tempos, 0) == 0;
  };
  ASSERT_TRUE(envelhecer());
  ListaComValor controle;
  // Control run with a list: if reading does not move the atime here, the check below could not
  // tell anything, so the test is skipped.
  ListarArquivos(tmp.caminho(), "", "", &controle, nullptr, false, nullptr, nullptr, false);
  ASSERT_FALSE(controle.empty());
  if (atime() == 946684800)
    GTEST_SKIP() << "este sistema de arquivos não atualiza o atime na leitura de pastas (noatime)";

  ASSERT_TRUE(envelhecer());
  int32_t contPastas = 0;
  // With both lists null the folder must not be opened, so its atime must stay at the old value.
  ListarArquivos(tmp.caminho(), "", "", nullptr, nullptr, true, &contPastas, nullptr, false);
  EXPECT_EQ(atime(), 946684800);
}

TEST(ListarArquivos, ContadoresSeguemEntreChamadasEAvisamAcada20)
{
  PastaTemporaria tmp;
  const std::string raiz = tmp.caminho();
  for (int k = 0; k < 45; ++k)
    CriarArquivo(raiz + "/f" + std::to_string(k));
  for (int k = 0; k < 3; ++k) {
    CriarPasta(raiz + "/p" + std::to_string(k));
    CriarArquivo(raiz + "/p" + std::to_string(k) + "/g");
  }
  // 45 root files plus 3 folders with one file each: 48 files and 3 folders per run, added onto 18
  // and 7.
  int32_t contPastas = 18;
  int32_t contArquivos = 7;
  std::vector<std::pair<int32_t, int32_t>> avisos;
  // Each callback records both counters as they are at that moment.
  const auto progresso = [&] { avisos.emplace_back(contPastas, contArquivos); };
  // Cada aviso é do contador que acabou de chegar a um múltiplo de 20 ainda não avisado.
  const auto multiplos = [&] {
    std::vector<std::string> r;
    for (const auto& [p, a] : avisos) {
      const std::string deArquivos = "A" + std::to_string(a);
      const bool novo = std::find(r.begin(), r.end(), deArquivos) == r.end();
      // A files count not seen before at a multiple of 20 is taken as a file notice; otherwise a
      // folder count at a multiple of 20 is a folder notice, and anything else is "?", which no
      // expectation contains.
      r.push_back(a % 20 == 0 && novo ? deArquivos : p % 20 == 0 ? "P" + std::to_string(p) : "?");
    }
    return Ordenados(r);
  };

  ListaComValor arquivos;
  ListaComValor pastas;
  ListarArquivos(raiz, "", "", &arquivos, &pastas, true, &contPastas, &contArquivos, false, progresso);
  // 18+3 = 21 crosses 20 once and 7+48 = 55 crosses 20 and 40, giving three notices.
  EXPECT_EQ(contPastas, 21);
  EXPECT_EQ(contArquivos, 55);
  EXPECT_EQ(multiplos(), (std::vector<std::string>{"A20", "A40", "P20"}));

  avisos.clear();
  ListarArquivos(raiz, "", "", &arquivos, &pastas, true, &contPastas, &contArquivos, false, progresso);
  // The folder count 21 to 24 reaches no multiple of 20, while files 55 to 103 reach 60, 80 and
  // 100.
  EXPECT_EQ(contPastas, 24);
  EXPECT_EQ(contArquivos, 103);
  EXPECT_EQ(multiplos(), (std::vector<std::string>{"A100", "A60", "A80"}));

  // Sem a lista de pastas nada se conta nelas, mas a recursão entra assim mesmo.
  avisos.clear();
  ListarArquivos(raiz, "", "", &arquivos, nullptr, true, &contPastas, &contArquivos, false, progresso);
  EXPECT_EQ(contPastas, 24);
  EXPECT_EQ(contArquivos, 151);
  EXPECT_EQ(multiplos(), (std::vector<std::string>{"A120", "A140"}));
  // Three runs appended 48 files each; folders were listed only in the first two, 3 each.
  EXPECT_EQ(arquivos.size(), 3u * 48u);
  EXPECT_EQ(pastas.size(), 6u);
}

TEST(ListarArquivos, ValorEhOsBitsBaixosDoTamanho)
{
  PastaTemporaria tmp;
  CriarArquivo(tmp / "pequeno", 1234);
  CriarArquivo(tmp / "grande");
  // A sparse 5 GiB file; 5*2^30 taken modulo 2^32 leaves 2^30, the value expected below.
  const off_t cincoGiB = off_t{5} << 30;
  if (::truncate((tmp / "grande").c_str(), cincoGiB) != 0)
    GTEST_SKIP() << "o sistema de arquivos recusou um arquivo esparso de 5 GiB: " << std::strerror(errno);
  ListaComValor arquivos;
  ListarArquivos(tmp.caminho(), "", "", &arquivos, nullptr, false, nullptr, nullptr, false);
  ASSERT_EQ(arquivos.size(), 2u);
  for (const ItemLista& i : arquivos) {
    if (i.texto == tmp / "grande")
      EXPECT_EQ(i.valor, 1u << 30);
    else
      EXPECT_EQ(i.valor, 1234u) << i.texto;
  }
}

TEST(ListarArquivos, GuardarDataDaAHoraLocalNoFormatoDos)
{
  struct Caso
  {
    int ano, mes, dia, hora, minuto, segundo;
    uint32_t esperado;
  };
  const auto dos = [](uint32_t a, uint32_t me, uint32_t d, uint32_t h, uint32_t mi, uint32_t s) {
    // DOS packing: year-1980 from bit 25, month from 21, day from 16, hour from 11, minute from 5
    // and seconds/2 in the low bits, so 7 seconds are stored as 3.
    return ((a - 1980) << 25) | (me << 21) | (d << 16) | (h << 11) | (mi << 5) | (s / 2);
  };
  // 1980 and 2107 are the ends of the seven-bit year field (2107-1980 = 127); a date before 1980
  // is expected as 0.
  const std::vector<Caso> casos = {
      {2021, 3, 4, 5, 6, 7, dos(2021, 3, 4, 5, 6, 7)},
      {1980, 1, 1, 0, 0, 0, dos(1980, 1, 1, 0, 0, 0)},
      {2107, 12, 31, 23, 59, 59, dos(2107, 12, 31, 23, 59, 59)},
      // Fora do que o formato DOS guarda.
      {1979, 12, 31, 23, 59, 59, 0},
  };
  PastaTemporaria tmp;
  for (const Caso& c : casos) {
    std::tm local{};
    local.tm_year = c.ano - 1900;
    local.tm_mon = c.mes - 1;
    local.tm_mday = c.dia;
    local.tm_hour = c.hora;
    local.tm_min = c.minuto;
    local.tm_sec = c.segundo;
    // -1 lets mktime decide daylight saving, so the local time set here is the one the listing
    // reads back.
    local.tm_isdst = -1;
    const std::time_t instante = std::mktime(&local);
    const std::string arquivo = tmp / "f";
    CriarArquivo(arquivo, 10);
    // Both access and modification times get the instant, so the test does not depend on which one
    // is read.
    const struct timespec tempos[2] = {{instante, 0}, {instante, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, arquivo.c_str(), tempos, 0), 0);

    ListaComValor comData;
    ListaComValor comTamanho;
    // The last argument true puts the DOS date in valor; false keeps the size, 10 bytes here.
    ListarArquivos(tmp.caminho(), "", "", &comData, nullptr, false, nullptr, nullptr, true);
    ListarArquivos(tmp.caminho(), "", "", &comTamanho, nullptr, false, nullptr, nullptr, false);
    ASSERT_EQ(comData.size(), 1u);
    ASSERT_EQ(comTamanho.size(), 1u);
    EXPECT_EQ(comData[0].valor, c.esperado) << c.ano << "-" << c.mes << "-" << c.dia;
    EXPECT_EQ(comTamanho[0].valor, 10u);
  }
}

TEST(ListarArquivos, LinksParaPastasSaoListadosMasNaoPercorridos)
{
  PastaTemporaria tmp;
  const std::string raiz = tmp.caminho();
  CriarPasta(raiz + "/real");
  CriarArquivo(raiz + "/real/x.txt", 4);
  // Um só laço: seguido, ele desceria centenas de níveis até o caminho ficar longo demais.
  ASSERT_EQ(::symlink("..", (raiz + "/real/volta").c_str()), 0);
  ASSERT_EQ(::symlink("real/x.txt", (raiz + "/arq").c_str()), 0);
  ASSERT_EQ(::symlink("nao-existe", (raiz + "/quebrado").c_str()), 0);

  ListaComValor arquivos;
  ListaComValor pastas;
  ListarArquivos(raiz, "", "", &arquivos, &pastas, true, nullptr, nullptr, false);
  // real/volta is listed as a folder but not entered; entering it would also list real/volta/real
  // and its contents.
  EXPECT_EQ(Ordenados(Relativos(pastas, raiz)), (std::vector<std::string>{"real", "real/volta"}));
  std::vector<std::string> comTamanho;
  for (const ItemLista& i : arquivos)
    comTamanho.push_back(i.texto.substr(raiz.size() + 1) + "=" + std::to_string(i.valor));
  // Um link para arquivo tem o tamanho do alvo; um link quebrado, o do próprio link.
  EXPECT_EQ(Ordenados(comTamanho), (std::vector<std::string>{"arq=4", "quebrado=10", "real/x.txt=4"}));
}

TEST(ListarArquivos, PastaIlegivelNaoContribuiEAVarreduraContinua)
{
  PastaTemporaria tmp;
  const std::string raiz = tmp.caminho();
  CriarPasta(raiz + "/bloqueada/dentro");
  CriarArquivo(raiz + "/bloqueada/x.txt");
  for (const char* nome : {"p1", "p2", "p3"}) {
    CriarPasta(raiz + "/" + nome);
    CriarArquivo(raiz + "/" + nome + "/y.txt");
  }
  CriarArquivo(raiz + "/a.txt");
  // The root must be traversable by the unprivileged user of the child process below.
  ASSERT_EQ(::chmod(raiz.c_str(), 0755), 0);
  ASSERT_EQ(::chmod((raiz + "/bloqueada").c_str(), 0), 0);
  // Restores the blocked folder's permissions on any exit from the test, including an early return
  // or skip, so the temporary folder can be removed afterwards; it is destroyed before tmp.
  struct Restaurar
  {
    std::string p;
    ~Restaurar() { ::chmod(p.c_str(), 0755); }
  } restaurar{raiz + "/bloqueada"};

  // The blocked folder itself is listed, but nothing inside it (dentro, x.txt) appears, and the
  // other folders are still scanned.
  const std::string esperado = "A a.txt\nA p1/y.txt\nA p2/y.txt\nA p3/y.txt\nP bloqueada\nP p1\nP p2\nP p3\n";
  // Returns marker texts instead of a listing when the blocked folder is readable or the root is
  // not, so the same code can run in the child and the parent can tell a skip from a result.
  const auto varrer = [&]() -> std::string {
    if (DIR* d = ::opendir((raiz + "/bloqueada").c_str())) {
      ::closedir(d);
      return "LEGIVEL";
    }
    DIR* r = ::opendir(raiz.c_str());
    if (r == nullptr)
      return "SEM_RAIZ";
    ::closedir(r);
    ListaComValor arquivos;
    ListaComValor pastas;
    ListarArquivos(raiz, "", "", &arquivos, &pastas, true, nullptr, nullptr, false);
    std::string texto;
    for (const std::string& s : Ordenados(Relativos(arquivos, raiz)))
      texto += "A " + s + "\n";
    for (const std::string& s : Ordenados(Relativos(pastas, raiz)))
      texto += "P " + s + "\n";
    return texto;
  };

  if (::geteuid() != 0) {
    const std::string saida = varrer();
    if (saida == "LEGIVEL")
      GTEST_SKIP() << "chmod 000 não impede a leitura por este usuário";
    EXPECT_EQ(saida, esperado);
    return;
  }
  // Como root as permissões não barram a leitura: a varredura roda num processo filho
  // com o usuário nobody, para quem a pasta é de fato ilegível.
  int canal[2];
  // The child sends its text through the pipe, since its lists live only in its own memory.
  ASSERT_EQ(::pipe(canal), 0);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    ::close(canal[0]);
    // The group is changed before the user, as after giving up root setgid would fail; exit code 3
    // means no switch happened.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(3);
    const std::string saida = varrer();
    // _exit skips the test framework's exit handlers in the child; code 4 marks a short write.
    const ssize_t escrito = ::write(canal[1], saida.data(), saida.size());
    ::_exit(escrito == static_cast<ssize_t>(saida.size()) ? 0 : 4);
  }
  ::close(canal[1]);
  std::string saida;
  char buf[4096];
  // Reads until end of file, which comes once the child exits, since the parent closed its own
  // write end.
  for (ssize_t n; (n = ::read(canal[0], buf, sizeof buf)) > 0;)
    saida.append(buf, static_cast<std::size_t>(n));
  ::close(canal[0]);
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  if (WEXITSTATUS(estado) == 3)
    GTEST_SKIP()
        << "não foi possível trocar para o usuário nobody, e como root chmod 000 não barra a leitura";
  ASSERT_EQ(WEXITSTATUS(estado), 0);
  if (saida == "LEGIVEL")
    GTEST_SKIP() << "o usuário nobody lê a pasta bloqueada";
  if (saida == "SEM_RAIZ")
    GTEST_SKIP() << "o usuário nobody não alcança a pasta temporária " << raiz;
  EXPECT_EQ(saida, esperado);
}
