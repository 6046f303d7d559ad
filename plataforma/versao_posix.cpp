/*
 * Finds a shared library the way the dynamic loader searches for it and reads a file's version
 * from its bytes. LocalizarBiblioteca builds an ordered folder list and returns the first regular
 * file that fits the running executable's ELF type. The list runs: working folder,
 * LD_LIBRARY_PATH, /etc/ld.so.conf with its includes, the multiarch pair, then fixed system
 * folders. ObterVersaoArquivo resolves bare names through it, opens the file and hands
 * VersaoDoConteudo a FonteArquivo that reads ranges with pread on that descriptor. The descriptor
 * is closed only after that call returns.
 */
#include "plataforma/versao.h"

#include "plataforma/arquivos.h"
#include "plataforma/pastas.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#ifndef SALVABASE_MULTIARCH
// Empty unless the build defines it, and then no multiarch folders are searched.
#define SALVABASE_MULTIARCH ""
#endif

namespace {

// Lê só as partes pedidas: do PE, os cabeçalhos e o recurso; do ELF, um bloco por vez.
class FonteArquivo : public FonteBytes
{
public:
  FonteArquivo(int fd, std::uint64_t tamanho)
      : fd_(fd)
      , tamanho_(tamanho)
  {
  }
  std::uint64_t tamanho() const override { return tamanho_; }
  bool ler(std::uint64_t pos, void* destino, std::size_t n) const override
  {
    // Written as n > tamanho_ - pos so pos + n cannot overflow; with tamanho_ 100, pos 90 and n
    // 20, 20 > 10 rejects the read.
    if (pos > tamanho_ || n > tamanho_ - pos)
      return false;
    char* p = static_cast<char*>(destino);
    while (n > 0) {
      // pread may return fewer bytes than asked and does not move the file offset, so the loop
      // resumes at the advanced pos until n reaches zero.
      const ssize_t r = ::pread(fd_, p, n, static_cast<off_t>(pos));
      if (r < 0 && errno == EINTR)
        continue;
      // Zero means end of file before n bytes arrived, which fails just like any error other than
      // EINTR.
      if (r <= 0)
        return false;
      p += r;
      pos += static_cast<std::uint64_t>(r);
      n -= static_cast<std::size_t>(r);
    }
    return true;
  }

private:
  int fd_;
  std::uint64_t tamanho_;
};

// Classe (32/64 bits), ordem dos bytes e máquina de um cabeçalho ELF.
struct TipoElf
{
  unsigned char classe = 0, ordem = 0;
  std::uint16_t maquina = 0;
  bool operator==(const TipoElf& o) const
  {
    return classe == o.classe && ordem == o.ordem && maquina == o.maquina;
  }
};

bool LerTipoElf(const std::string& caminho, TipoElf& tipo)
{
  static const unsigned char kMagica[4] = {0x7f, 'E', 'L', 'F'};
  unsigned char c[20];
  std::ifstream f(caminho, std::ios::binary);
  // Files shorter than 20 bytes or without the magic are treated as not ELF.
  if (!f.read(reinterpret_cast<char*>(c), sizeof c) || std::memcmp(c, kMagica, sizeof kMagica) != 0)
    return false;
  tipo.classe = c[4];
  tipo.ordem = c[5];
  // Byte 5 equal to 2 selects big-endian: bytes 0x12 0x34 give 0x1234 then, and 0x3412 otherwise.
  tipo.maquina = static_cast<std::uint16_t>(c[5] == 2 ? (c[18] << 8) | c[19] : c[18] | (c[19] << 8));
  return true;
}

// Um arquivo comum vale; um ELF de outra arquitetura não, porque o carregador o pula (a biblioteca
// de 32 bits em /usr/lib32, por exemplo).
bool BibliotecaCandidata(const std::string& caminho)
{
  struct stat st;
  if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  // Computed once per process; if the own executable cannot be read, every regular file is
  // accepted.
  static const std::pair<bool, TipoElf> proprio = [] {
    TipoElf t;
    const bool ok = LerTipoElf("/proc/self/exe", t);
    return std::make_pair(ok, t);
  }();
  TipoElf tipo;
  // Files that are not ELF also pass, so only a readable ELF of a different type is rejected.
  return !proprio.first || !LerTipoElf(caminho, tipo) || tipo == proprio.second;
}

void Aparar(std::string& s)
{
  const char* brancos = " \t\r\n";
  const auto inicio = s.find_first_not_of(brancos);
  if (inicio == std::string::npos) {
    s.clear();
    return;
  }
  // For example "  /usr/lib \n" becomes "/usr/lib".
  s = s.substr(inicio, s.find_last_not_of(brancos) - inicio + 1);
}

// As pastas de /etc/ld.so.conf na ordem de ldconfig, seguindo os "include" (com curingas).
void PastasDoLdSoConf(const std::string& arquivo, std::vector<std::string>& pastas, int profundidade)
{
  // Um include que inclui a si mesmo não pode prender a busca.
  if (profundidade > 8)
    return;
  std::ifstream f(arquivo);
  std::string linha;
  while (std::getline(f, linha)) {
    // Everything from '#' on is a comment.
    linha = linha.substr(0, linha.find('#'));
    Aparar(linha);
    if (linha.empty())
      continue;
    const auto espaco = linha.find_first_of(" \t");
    const std::string palavra = linha.substr(0, espaco);
    // hwcap lines are skipped only when followed by an argument.
    if (espaco != std::string::npos && palavra == "hwcap")
      continue;
    // Any other line, including a lone "include", is taken whole as a folder.
    if (espaco == std::string::npos || palavra != "include") {
      pastas.push_back(linha);
      continue;
    }
    std::size_t p = espaco;
    while ((p = linha.find_first_not_of(" \t", p)) != std::string::npos) {
      const auto fim = linha.find_first_of(" \t", p);
      std::string padrao = linha.substr(p, fim - p);
      // fim may be npos, which makes the next find_first_not_of return npos and end the loop.
      p = fim;
      // Padrão relativo: relativo à pasta do arquivo que o inclui, como em ldconfig.
      if (padrao.front() != '/')
        padrao = arquivo.substr(0, arquivo.rfind('/') + 1) + padrao;
      // Zero-initialised so globfree is valid even when glob fails; glob sorts its matches, so
      // included files are read in name order.
      glob_t g{};
      if (::glob(padrao.c_str(), 0, nullptr, &g) == 0)
        for (std::size_t i = 0; i < g.gl_pathc; ++i)
          PastasDoLdSoConf(g.gl_pathv[i], pastas, profundidade + 1);
      ::globfree(&g);
    }
  }
}

} // namespace

std::string LocalizarBiblioteca(const std::string& nome)
{
  if (nome.empty())
    return {};
  // A name with a path is checked as given, without searching.
  if (nome.find('/') != std::string::npos)
    return BibliotecaCandidata(nome) ? nome : std::string();

  std::vector<std::string> pastas{PastaDeTrabalho()};
  if (const char* ld = std::getenv("LD_LIBRARY_PATH")) {
    const std::string lista = ld;
    std::size_t inicio = 0;
    for (;;) {
      // Both ':' and ';' separate entries; "/a::/b" gives "/a", "." and "/b", and a trailing
      // separator adds a final ".".
      const auto fim = lista.find_first_of(":;", inicio);
      const std::string pasta = lista.substr(inicio, fim - inicio);
      // Entrada vazia é a pasta atual para o carregador.
      pastas.push_back(pasta.empty() ? "." : pasta);
      if (fim == std::string::npos)
        break;
      inicio = fim + 1;
    }
  }
  PastasDoLdSoConf("/etc/ld.so.conf", pastas, 0);
  const std::string multiarch = SALVABASE_MULTIARCH;
  if (!multiarch.empty()) {
    pastas.push_back("/lib/" + multiarch);
    pastas.push_back("/usr/lib/" + multiarch);
  }
  for (const char* pasta : {"/lib64", "/usr/lib64", "/lib", "/usr/lib"})
    pastas.push_back(pasta);

  for (const std::string& pasta : pastas) {
    // Avoids a doubled slash when the folder already ends with one.
    const std::string caminho = pasta.back() == '/' ? pasta + nome : pasta + '/' + nome;
    if (BibliotecaCandidata(caminho))
      return caminho;
  }
  return {};
}

std::string ObterVersaoArquivo(const std::string& arquivo, bool formaCurta)
{
  // Any name containing '/' is used as given.
  const std::string caminho = arquivo.find('/') == std::string::npos ? LocalizarBiblioteca(arquivo) : arquivo;
  if (caminho.empty())
    return {};
  // O_CLOEXEC keeps the descriptor from being inherited by child processes.
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return {};
  struct stat st;
  std::string versao;
  // Directories and devices yield an empty version; FonteArquivo does not own fd, so the close
  // below stays here.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    versao = VersaoDoConteudo(FonteArquivo(fd, static_cast<std::uint64_t>(st.st_size)), formaCurta);
  ::close(fd);
  return versao;
}
