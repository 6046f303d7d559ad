/*
 * Tests reading a file version from the fixed version info of PE resources, from the "LI-V" build
 * string of Firebird ELF binaries, and how libraries are located on Linux. The PE fixtures come
 * from a folder given to the build, or are made once with mingw-w64 windres, ld and objcopy in a
 * temporary folder; if that fails, every test that needs them is skipped. Mapear follows
 * com_versao.exe's own headers to each structure on the way to the version block, so the
 * corruption tests can overwrite one field at a time and require an empty result. FormaDeVersao
 * checks the shape of whatever a mutated file yields.
 */
#include "auxiliares/arquivos_teste.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/versao.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#ifndef _WIN32
#include "auxiliares/variavel_trocada.h"

#include <unistd.h>
#endif

namespace {

// A fixture file with its expected full version and the "major.minor" short form; an empty string
// means no version may be found.
struct Fixture
{
  const char* arquivo;
  const char* versao;
  const char* curta;
};

// A versão de produto e o texto "FileVersion" de cada .rc são outros: só a versão de arquivo da
// informação fixa conta. 65535.1.0.65534 pega palavras trocadas ou com sinal.
const Fixture kFixtures[] = {
    {"com_versao.exe", "3.0.11.33637", "3.0"},
    {"com_versao.dll", "65535.1.0.65534", "65535.1"},
    {"com_versao_pe32.dll", "2.5.9.27139", "2.5"},
    {"sem_versao.dll", "", ""},
    {"sem_recurso.exe", "", ""},
};

// Os PE das fixtures, feitos com windres e ld do mingw-w64; quando a compilação já os fez (no
// Windows, onde não há windres), vêm da pasta dela.
struct Fixtures
{
  // pasta is where the fixtures are, erro is non-empty when they could not be made, and temporaria
  // keeps a generated folder alive as long as this object.
  std::string pasta;
  std::string erro;
  std::unique_ptr<PastaTemporaria> temporaria;

  // Path of a file inside the fixture folder.
  std::string operator[](const std::string& nome) const { return pasta + kSeparadorPasta + nome; }
};

#ifndef PASTA_FIXTURES_VERSAO
std::string Rc(const std::string& versao, const std::string& produto)
{
  return "1 VERSIONINFO\nFILEVERSION " + versao + "\nPRODUCTVERSION " + produto +
         "\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040904E4\"\n  BEGIN\n"
         "   VALUE \"FileVersion\", \"7.7.7.7\"\n  END\n END\n"
         " BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x409, 1252\n END\nEND\n"
         // Outros tipos antes do de versão no diretório: um com nome e um de número menor.
         "2 RCDATA\nBEGIN\n \"abc\"\nEND\n3 MEUTIPO\nBEGIN\n \"xyz\"\nEND\n";
}

// Success is judged only by the output file existing; the command's text serves just the error
// message.
void Rodar(const std::string& programa, const std::vector<std::string>& args, const std::string& saida)
{
  const std::string texto = ExecutarComando(programa, args).texto;
  if (!ArquivoExiste(saida))
    throw std::runtime_error(programa + " não gerou " + saida + ": " + texto);
}
#endif

const Fixtures& ObterFixtures()
{
  // Built once on first use; a build error is stored in erro instead of escaping, so the tests
  // skip rather than fail.
  static const Fixtures f = [] {
    Fixtures r;
#ifdef PASTA_FIXTURES_VERSAO
    r.pasta = PASTA_FIXTURES_VERSAO;
#else
    r.temporaria = std::make_unique<PastaTemporaria>();
    r.pasta = r.temporaria->caminho();
    const std::string windres = "x86_64-w64-mingw32-windres", ld = "x86_64-w64-mingw32-ld",
                      objcopy = "x86_64-w64-mingw32-objcopy";
    try {
      GravarArquivo(r["exe.rc"], Rc("3,0,11,33637", "9,8,7,6"));
      GravarArquivo(r["dll.rc"], Rc("65535,1,0,65534", "1,2,3,4"));
      GravarArquivo(r["pe32.rc"], Rc("2,5,9,27139", "4,0,0,1"));
      // A script with only RCDATA gives sem_versao.dll resources but no version.
      GravarArquivo(r["sem_versao.rc"], "2 RCDATA\nBEGIN\n \"abc\"\nEND\n");
      for (const char* rc : {"exe", "dll", "pe32", "sem_versao"})
        Rodar(windres, {"-O", "coff", "-i", r[std::string(rc) + ".rc"], "-o", r[std::string(rc) + ".o"]},
              r[std::string(rc) + ".o"]);
      Rodar(ld, {"-e", "0", r["exe.o"], "-o", r["com_versao.exe"]}, r["com_versao.exe"]);
      Rodar(ld, {"--dll", "-e", "0", r["dll.o"], "-o", r["com_versao.dll"]}, r["com_versao.dll"]);
      Rodar(ld, {"--dll", "-e", "0", r["sem_versao.o"], "-o", r["sem_versao.dll"]}, r["sem_versao.dll"]);
      // PE32: o ld daqui só liga PE32+; o objcopy converte a DLL.
      Rodar(ld, {"--dll", "-e", "0", r["pe32.o"], "-o", r["pe32_64.dll"]}, r["pe32_64.dll"]);
      Rodar(objcopy, {"-O", "pei-i386", r["pe32_64.dll"], r["com_versao_pe32.dll"]},
            r["com_versao_pe32.dll"]);
      // Um objeto só de dados: o PE sai sem seção de recursos.
      Rodar(objcopy, {"-I", "binary", "-O", "pe-x86-64", "-B", "i386:x86-64", r["exe.rc"], r["dados.o"]},
            r["dados.o"]);
      Rodar(ld, {"-e", "0", r["dados.o"], "-o", r["sem_recurso.exe"]}, r["sem_recurso.exe"]);
    } catch (const std::exception& e) {
      r.erro = std::string("fixtures PE não geradas (windres/ld do mingw-w64): ") + e.what();
    }
#endif
    return r;
  }();
  return f;
}

// Skips the calling test with the recorded reason when the fixtures are missing.
#define EXIGIR_FIXTURES()                                                                                    \
  do {                                                                                                       \
    if (!ObterFixtures().erro.empty())                                                                       \
      GTEST_SKIP() << ObterFixtures().erro;                                                                  \
  } while (0)

// Reads a little-endian 32-bit value at p; the caller must keep p + 4 within b.
std::uint32_t Le32(const std::string& b, std::size_t p)
{
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[p])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 3])) << 24;
}

// Writes the low 16 bits of v, little-endian, at p; Poe32 writes two such halves, low first.
void Poe16(std::string& b, std::size_t p, std::uint32_t v)
{
  b[p] = static_cast<char>(v & 0xFF);
  b[p + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Poe32(std::string& b, std::size_t p, std::uint32_t v)
{
  Poe16(b, p, v & 0xFFFF);
  Poe16(b, p + 2, v >> 16);
}

// Onde estão as estruturas de com_versao.exe, achadas pelos campos do próprio arquivo, para
// estragar cada uma.
struct Mapa
{
  std::size_t pe, opcional, secoes, raiz, tipo, nivel2, nivel3, entradaDados, bloco;
};

// Uses the PE layout: the header offset at 0x3C, the optional header 24 bytes after it, the
// section table after SizeOfOptionalHeader, and the resource RVA in the third data directory at
// optional + 112 + 16 (PE32+). The .rsrc section header turns that RVA into a file offset: raw
// pointer + (RVA - section address).
Mapa Mapear(const std::string& b)
{
  Mapa m{};
  m.pe = Le32(b, 0x3C);
  m.opcional = m.pe + 24;
  m.secoes = m.opcional + (Le32(b, m.pe + 20) & 0xFFFF);
  const std::uint32_t quantasSecoes = Le32(b, m.pe + 6) & 0xFFFF;
  const std::uint32_t rvaRecursos = Le32(b, m.opcional + 112 + 16);
  for (std::size_t s = m.secoes; s < m.secoes + 40 * quantasSecoes; s += 40)
    if (b.compare(s, 6, std::string(".rsrc\0", 6)) == 0)
      m.raiz = Le32(b, s + 20) + (rvaRecursos - Le32(b, s + 12));
  // Named plus numbered entries, 8 bytes each after the 16-byte directory header; type 16 is the
  // version resource.
  const std::uint32_t entradas = (Le32(b, m.raiz + 12) & 0xFFFF) + (Le32(b, m.raiz + 12) >> 16);
  for (std::size_t e = m.raiz + 16; e < m.raiz + 16 + 8 * entradas; e += 8)
    if (Le32(b, e) == 16)
      m.tipo = e;
  // Um nome e um idioma na versão: a primeira entrada de cada diretório abaixo do tipo.
  m.nivel2 = m.raiz + (Le32(b, m.tipo + 4) & 0x7FFFFFFF);
  m.nivel3 = m.raiz + (Le32(b, m.nivel2 + 16 + 4) & 0x7FFFFFFF);
  m.entradaDados = m.raiz + Le32(b, m.nivel3 + 16 + 4);
  m.bloco = m.raiz + (Le32(b, m.entradaDados) - rvaRecursos);
  return m;
}

// "a.b.c.d" (ou "a.b") com palavras de 16 bits sem zeros à esquerda.
bool FormaDeVersao(const std::string& v, int partes)
{
  // Each part has 1 to 5 digits, no leading zero unless it is just "0", and a value of at most
  // 65535; parts are joined by '.' and nothing may follow. "3.0.11.33637" passes with 4 parts;
  // "3.0.11" with 4 and "3.01" with 2 fail.
  std::size_t p = 0;
  for (int i = 0; i < partes; ++i) {
    if (i > 0 && (p >= v.size() || v[p++] != '.'))
      return false;
    const std::size_t inicio = p;
    while (p < v.size() && v[p] >= '0' && v[p] <= '9')
      ++p;
    if (p == inicio || p - inicio > 5 || (v[inicio] == '0' && p - inicio > 1) ||
        std::stoul(v.substr(inicio, p - inicio)) > 65535)
      return false;
  }
  return p == v.size();
}

const std::string kMagicaElf = std::string(1, '\x7f') + "ELF";

// Um ELF mínimo: a identificação (64 bits, little-endian) e o resto do cabeçalho zerado.
std::string ElfCom(const std::string& conteudo)
{
  // 4 magic bytes + 3 identification bytes + 57 zeros = 64 bytes, so conteudo starts at offset 64.
  return kMagicaElf + std::string("\x02\x01\x01", 3) + std::string(57, '\0') + conteudo;
}

} // namespace

TEST(VersaoDeRecursoPE, VersaoDeArquivoDaInformacaoFixa)
{
  EXIGIR_FIXTURES();
  const Fixtures& f = ObterFixtures();
  for (const Fixture& x : kFixtures) {
    const std::string bytes = LerArquivoBinario(f[x.arquivo]);
    // Parsed both from the bytes in memory and from the path.
    EXPECT_EQ(VersaoDeRecursoPE(bytes, false), x.versao) << x.arquivo;
    EXPECT_EQ(VersaoDeRecursoPE(bytes, true), x.curta) << x.arquivo;
    // Pelo caminho: no Linux, o arquivo lido aos pedaços; no Windows, a API de versão.
    EXPECT_EQ(ObterVersaoArquivo(f[x.arquivo], false), x.versao) << x.arquivo;
    EXPECT_EQ(ObterVersaoArquivo(f[x.arquivo], true), x.curta) << x.arquivo;
  }
  const std::string pe32 = LerArquivoBinario(f["com_versao_pe32.dll"]);
  // 0x10B in the optional header magic confirms that objcopy produced PE32 rather than PE32+.
  EXPECT_EQ(Le32(pe32, Le32(pe32, 0x3C) + 24) & 0xFFFF, 0x10Bu) << "a fixture PE32 não é PE32";
}

TEST(VersaoDeRecursoPE, TruncadoNaoDaOutraVersao)
{
  EXIGIR_FIXTURES();
  const std::string bom = LerArquivoBinario(ObterFixtures()["com_versao.exe"]);
  // The version block header takes 40 bytes (lengths, type and the padded UTF-16 key). The fixed
  // info's signature, structure version and the two file-version words take 16 more. A prefix
  // ending before that point must give nothing.
  const std::size_t fimDaVersao = Mapear(bom).bloco + 40 + 16;
  // Every prefix length of the file is tried; past that point the result may be empty or the right
  // version, never another.
  for (std::size_t n = 0; n < bom.size(); ++n) {
    const std::string v = VersaoDeRecursoPE(bom.substr(0, n), false);
    if (n < fimDaVersao)
      ASSERT_EQ(v, "") << n;
    else
      ASSERT_TRUE(v.empty() || v == "3.0.11.33637") << n << ": " << v;
  }
}

TEST(VersaoDeRecursoPE, EstruturaEstragadaDaVazio)
{
  EXIGIR_FIXTURES();
  const std::string bom = LerArquivoBinario(ObterFixtures()["com_versao.exe"]);
  const Mapa m = Mapear(bom);
  struct Caso
  {
    const char* nome;
    std::size_t pos;
    int largura;
    std::uint32_t valor;
  };
  // Each case overwrites one field with a little-endian value of the given width, for example the
  // PE header offset sent past the end, 0xFFFF sections, the type entry pointing back at the root,
  // a name entry pointing at itself, the 15th UTF-16 character of the key (offset 6 + 2 * 14), or
  // the fixed signature one off. Each must yield an empty string.
  const Caso casos[] = {
      {"cabecalho_pe_alem_do_fim", 0x3C, 32, static_cast<std::uint32_t>(bom.size())},
      {"cabecalho_pe_estoura_32_bits", 0x3C, 32, 0xFFFFFFFE},
      {"assinatura_pe", m.pe, 32, 0x00004551},
      {"magica_do_opcional", m.opcional, 16, 0x107},
      {"sem_diretorio_de_recursos", m.opcional + 108, 32, 2},
      {"opcional_curto_demais", m.pe + 20, 16, 112},
      {"secoes_absurdas", m.pe + 6, 16, 0xFFFF},
      {"rva_dos_recursos_fora_das_secoes", m.opcional + 128, 32, 0x7FFFF000},
      {"entradas_absurdas", m.raiz + 14, 16, 0xFFFF},
      {"tipo_com_outro_numero", m.tipo, 32, 17},
      {"tipo_aponta_para_a_raiz", m.tipo + 4, 32, 0x80000000},
      {"nome_aponta_para_si", m.nivel2 + 20, 32, 0x80000000 | static_cast<std::uint32_t>(m.nivel2 - m.raiz)},
      {"idioma_e_subdiretorio", m.nivel3 + 20, 32, 0x80000000},
      {"tipo_sem_subdiretorio", m.tipo + 4, 32, static_cast<std::uint32_t>(m.entradaDados - m.raiz)},
      {"dados_alem_do_fim", m.entradaDados, 32, 0xFFFFFFF0},
      {"tamanho_absurdo", m.entradaDados + 4, 32, 0xFFFFFFFF},
      {"bloco_maior_que_os_dados", m.bloco, 16, 0xFFFF},
      {"bloco_curto", m.bloco, 16, 60},
      {"valor_curto", m.bloco + 2, 16, 16},
      {"chave_errada", m.bloco + 6 + 2 * 14, 16, 'X'},
      {"assinatura_fixa", m.bloco + 40, 32, 0xFEEF04BE},
  };
  // The unmodified file must parse first, so an empty result below comes from the change.
  ASSERT_EQ(VersaoDeRecursoPE(bom, false), "3.0.11.33637");
  for (const Caso& c : casos) {
    std::string b = bom;
    if (c.largura == 16)
      Poe16(b, c.pos, c.valor);
    else
      Poe32(b, c.pos, c.valor);
    EXPECT_EQ(VersaoDeRecursoPE(b, false), "") << c.nome;
  }
  EXPECT_EQ(VersaoDeRecursoPE("", false), "");
  EXPECT_EQ(VersaoDeRecursoPE("MZ", false), "");
}

TEST(VersaoDeRecursoPE, MutacoesAleatoriasNaoQuebram)
{
  EXIGIR_FIXTURES();
  const std::string bom = LerArquivoBinario(ObterFixtures()["com_versao.exe"]);
  const Mapa m = Mapear(bom);
  // Os bytes que o leitor segue: cabeçalhos e recursos; o resto do arquivo ele nunca lê.
  const std::size_t inicioRecursos = m.raiz, fimRecursos = m.bloco + 0x100;
  const std::uint32_t especiais[] = {0,          1,      0x7FFFFFFF, 0x80000000,
                                     0xFFFFFFFF, 0xFFFF, 0x10000,    static_cast<std::uint32_t>(bom.size())};
  // The fixed seed makes every run use the same 5000 mutated files.
  std::mt19937 gerador(20240611);
  int comVersao = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string b = bom;
    // 1 to 4 changes at 4-aligned positions, each one truncating the file (1 in 8), writing a
    // 32-bit boundary value (3 in 8) or overwriting one random byte (4 in 8); a position with
    // fewer than 4 bytes left is skipped.
    const int mudancas = 1 + static_cast<int>(gerador() % 4);
    for (int k = 0; k < mudancas; ++k) {
      const std::size_t pos =
          (gerador() % 2 ? gerador() % 0x200 : inicioRecursos + gerador() % (fimRecursos - inicioRecursos)) &
          ~std::size_t{3};
      if (pos + 4 > b.size())
        continue;
      switch (gerador() % 8) {
      case 0:
        b.resize(pos);
        break;
      case 1:
      case 2:
      case 3:
        Poe32(b, pos, especiais[gerador() % (sizeof especiais / sizeof especiais[0])]);
        break;
      default:
        b[pos + gerador() % 4] = static_cast<char>(gerador());
        break;
      }
    }
    const std::string longa = VersaoDeRecursoPE(b, false), curta = VersaoDeRecursoPE(b, true);
    // Whatever comes out must be empty or well formed, and the long and short forms must agree on
    // whether a version was found.
    ASSERT_TRUE(longa.empty() || FormaDeVersao(longa, 4)) << i << ": " << longa;
    ASSERT_TRUE(curta.empty() || FormaDeVersao(curta, 2)) << i << ": " << curta;
    ASSERT_EQ(longa.empty(), curta.empty()) << i;
    comVersao += !longa.empty();
  }
  // Mutações que não tocam o caminho do recurso deixam a versão: o laço não mede só o vazio.
  EXPECT_GT(comVersao, 100);
}

TEST(VersaoDeBinarioFirebird, AStringDeBuildQueCasaComONome)
{
  struct Caso
  {
    const char* nome;
    std::string bytes;
    const char* versao;
    const char* curta;
  };
  // The older string differs from the newer in its leading 6.3 and its 7-digit last part; only the
  // newer one is returned, whether it comes before or after.
  const std::string nova = std::string("LI-V3.0.11.33637 Firebird 3.0\0", 30);
  const std::string antiga = std::string("LI-V6.3.11.3363737 Firebird 3.0\0", 32);
  // Accepted: V or T after "LI-", four parts, and the name after them, with or without a closing
  // null. Rejected: three parts, a 10-digit part, no "LI-" prefix, no version after the name, and
  // bytes that don't start with the ELF magic.
  const Caso casos[] = {
      {"antiga_antes_da_nova", ElfCom("x" + antiga + "IMessage" + nova + "libz"), "3.0.11.33637", "3.0"},
      {"nova_antes_da_antiga", ElfCom(nova + antiga), "3.0.11.33637", "3.0"},
      {"so_a_antiga", ElfCom(antiga), "", ""},
      {"firebird_4_no_fim_sem_nulo", ElfCom("LI-V4.0.5.3140 Firebird 4.0"), "4.0.5.3140", "4.0"},
      {"build_de_teste", ElfCom("LI-T5.0.0.1306 Firebird 5.0"), "5.0.0.1306", "5.0"},
      {"tres_partes", ElfCom("LI-V3.0.11 Firebird 3.0"), "", ""},
      {"numero_longo_demais", ElfCom("LI-V3.0.11.1234567890 Firebird 3.0"), "", ""},
      {"sem_prefixo", ElfCom("V3.0.11.33637 Firebird 3.0"), "", ""},
      {"sem_o_nome", ElfCom("LI-V3.0.11.33637 Firebird"), "", ""},
      {"nao_e_elf", std::string(1, '\x7f') + "ELx" + nova, "", ""},
      {"pe", "MZ" + nova, "", ""},
      {"vazio", "", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(VersaoDeBinarioFirebird(c.bytes, false), c.versao) << c.nome;
    EXPECT_EQ(VersaoDeBinarioFirebird(c.bytes, true), c.curta) << c.nome;
  }
}

TEST(VersaoDeBinarioFirebird, StringQueCruzaOBlocoDeLeitura)
{
  // O arquivo é varrido em blocos de 64 KiB: a string em qualquer ponto perto da divisa.
  const std::string nova = "LI-V3.0.11.33637 Firebird 3.0";
  // Places the string at each offset from 140 before to 4 after the 65536 boundary of a
  // 200064-byte ELF, then again with the file cut right after the string.
  for (std::size_t pos = 65536 - 140; pos <= 65536 + 4; ++pos) {
    std::string b = ElfCom("") + std::string(200000, 'x');
    b.replace(pos, nova.size(), nova);
    ASSERT_EQ(VersaoDeBinarioFirebird(b, false), "3.0.11.33637") << pos;
    // O mesmo no fim exato de um arquivo maior que um bloco.
    b.resize(pos + nova.size());
    ASSERT_EQ(VersaoDeBinarioFirebird(b, false), "3.0.11.33637") << pos;
  }
}

TEST(ObterVersaoArquivo, SemArquivoOuSemVersaoDaVazio)
{
  // A missing file, plain text, an empty file, a bare "MZ", a directory and a bare name the search
  // doesn't find all give an empty version.
  PastaTemporaria tmp;
  GravarArquivo(tmp / "texto.dll", "não é um executável");
  GravarArquivo(tmp / "vazio.dll", "");
  GravarArquivo(tmp / "so_mz.dll", "MZ");
  for (const std::string& arquivo :
       {tmp / "nao-existe.dll", tmp / "texto.dll", tmp / "vazio.dll", tmp / "so_mz.dll", tmp.caminho(),
        std::string("salvabase-nao-existe.dll")})
    EXPECT_EQ(ObterVersaoArquivo(arquivo, false), "") << arquivo;
  EXPECT_EQ(LocalizarBiblioteca("salvabase-nao-existe.dll"), "");
}

#ifndef _WIN32

namespace {

// Um arquivo na pasta do programa (a dos testes), apagado no fim mesmo quando o teste falha.
class ArquivoNaPastaDoPrograma
{
public:
  // Writes the file next to the test program; the destructor deletes it even when an assertion
  // ends the test early.
  ArquivoNaPastaDoPrograma(const std::string& nome, const std::string& bytes)
      : caminho_(PastaDoPrograma() + nome)
  {
    GravarArquivo(caminho_, bytes);
  }
  ~ArquivoNaPastaDoPrograma() { ApagarArquivo(caminho_); }
  const std::string& caminho() const { return caminho_; }

private:
  std::string caminho_;
};

} // namespace

TEST(LocalizarBiblioteca, PastaDoProgramaVemAntesDoLdLibraryPath)
{
  // O cabeçalho ELF deste programa: a mesma arquitetura que o carregador aceitaria.
  std::string cabecalho(64, '\0');
  // The header is copied from this process's own executable through /proc/self/exe.
  ASSERT_TRUE(std::ifstream("/proc/self/exe", std::ios::binary).read(&cabecalho[0], 64));
  std::string outraClasse = cabecalho;
  // Byte 4 of the ELF identification is the class; 1 and 2 are swapped, so the copy claims the
  // other word size.
  outraClasse[4] = outraClasse[4] == 2 ? 1 : 2;
  // The pid keeps the name unique between concurrent runs.
  const std::string nome = "libsalvabase-versao-" + std::to_string(::getpid()) + ".so.2";

  PastaTemporaria pastaLd;
  GravarArquivo(pastaLd / nome, cabecalho + "LI-V9.1.0.0 Firebird 9.1");
  // LD_LIBRARY_PATH begins with a missing folder and an empty entry, which the search must get
  // past to reach pastaLd.
  VariavelTrocada ld("LD_LIBRARY_PATH", "/salvabase-nao-existe::" + pastaLd.caminho());
  EXPECT_EQ(LocalizarBiblioteca(nome), pastaLd / nome);
  EXPECT_EQ(ObterVersaoArquivo(nome, false), "9.1.0.0");
  {
    ArquivoNaPastaDoPrograma outraArquitetura(nome, outraClasse + "LI-V9.1.9.9 Firebird 9.1");
    // A library of the other class in the program folder is passed over.
    EXPECT_EQ(LocalizarBiblioteca(nome), pastaLd / nome) << "um ELF de outra classe não serve";
  }
  {
    ArquivoNaPastaDoPrograma doPrograma(nome, cabecalho + "LI-V9.1.2.3 Firebird 9.1");
    // One of the right class in the program folder wins over LD_LIBRARY_PATH, and its build string
    // supplies the version.
    EXPECT_EQ(LocalizarBiblioteca(nome), doPrograma.caminho());
    EXPECT_EQ(ObterVersaoArquivo(nome, false), "9.1.2.3");
    EXPECT_EQ(ObterVersaoArquivo(nome, true), "9.1");
  }
  // Both scoped files were deleted when their blocks ended.
  EXPECT_FALSE(ArquivoExiste(PastaDoPrograma() + nome));
}

TEST(LocalizarBiblioteca, PastasDoLdSoConfESeusIncludes)
{
  const std::string libc = LocalizarBiblioteca("libc.so.6");
  ASSERT_TRUE(ArquivoExiste(libc)) << libc;
  EXPECT_EQ(libc.substr(libc.rfind('/')), "/libc.so.6");
  // O fakeroot põe a sua pasta num arquivo de /etc/ld.so.conf.d, fora das pastas padrão.
  const std::string pastaLibc = libc.substr(0, libc.rfind('/'));
  // The last folder of libc's path, such as "x86_64-linux-gnu", names the multiarch folder where
  // fakeroot's library is expected.
  const std::string multiarch = pastaLibc.substr(pastaLibc.rfind('/') + 1);
  const std::string fakeroot = "/usr/lib/" + multiarch + "/libfakeroot/libfakeroot-sysv.so";
  if (!ArquivoExiste(fakeroot))
    GTEST_SKIP() << "sem " << fakeroot << " para conferir os includes de /etc/ld.so.conf";
  EXPECT_EQ(LocalizarBiblioteca("libfakeroot-sysv.so"), fakeroot);
}

TEST(FirebirdReal, FerramentasEBibliotecaClienteDaMesmaVersao)
{
  // All three files must be present, or the test is skipped.
  const std::string cliente = LocalizarBiblioteca("libfbclient.so.2");
  for (const std::string& a : {std::string("/usr/bin/gbak"), std::string("/usr/bin/gfix"), cliente})
    if (a.empty() || !ArquivoExiste(a))
      GTEST_SKIP() << "Firebird não instalado (gbak, gfix e libfbclient.so.2)";
  const std::string gbak = ObterVersaoArquivo("/usr/bin/gbak", false);
  // gbak's version must have four parts and start with 3.0; gfix, the client library found by name
  // and the client library's raw bytes must all give the same value.
  EXPECT_EQ(gbak.rfind("3.0.", 0), 0u) << gbak;
  EXPECT_TRUE(FormaDeVersao(gbak, 4)) << gbak;
  EXPECT_EQ(ObterVersaoArquivo("/usr/bin/gfix", false), gbak);
  // A biblioteca traz também a versão "6.3" de compatibilidade, que não pode ganhar.
  EXPECT_EQ(ObterVersaoArquivo("libfbclient.so.2", false), gbak);
  EXPECT_EQ(ObterVersaoArquivo("libfbclient.so.2", true), "3.0");
  EXPECT_EQ(VersaoDeBinarioFirebird(LerArquivoBinario(cliente), false), gbak);
}

#endif
