/*
 * Checks that the Windows version API and the portable PE resource reader return the same version
 * string, for PE files built during compilation and for kernel32.dll. Each test reads a file
 * twice, once through ObterVersaoArquivo and once through VersaoDeRecursoPE on its raw bytes, and
 * compares the results. Bare library names are resolved with LocalizarBiblioteca, first in the
 * program folder and then in the system folder. The tests that need the built fixtures skip when
 * PASTA_FIXTURES_VERSAO is not defined.
 */
#include "plataforma/arquivos.h"
#include "plataforma/utf.h"
#include "plataforma/versao.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

// Os mesmos PE que o teste portátil gera no Linux, feitos na compilação: sob o Wine não há windres.
const char* const kComVersao[] = {"com_versao.exe", "com_versao.dll", "com_versao_pe32.dll"};
const char* const kSemVersao[] = {"sem_versao.dll", "sem_recurso.exe"};

// Lowercases ASCII letters only and leaves every other byte as it is, so UTF-8 sequences pass
// through unchanged. Paths are compared in this form because the case the system reports can
// differ from the case that was requested.
std::string Minusculas(std::string s)
{
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

} // namespace

TEST(VersaoWindows, ApiDoWindowsEOLeitorPortatilConcordam)
{
#ifndef PASTA_FIXTURES_VERSAO
  GTEST_SKIP() << "fixtures PE não geradas na compilação (PASTA_FIXTURES_VERSAO)";
#else
  const std::string pasta = std::string(PASTA_FIXTURES_VERSAO) + kSeparadorPasta;
  // Runs every file once for each value of the short-form flag, so the long and the short version
  // strings must both agree.
  for (const bool curta : {false, true}) {
    for (const char* nome : kComVersao) {
      const std::string portatil = VersaoDeRecursoPE(LerArquivoBinario(pasta + nome), curta);
      EXPECT_FALSE(portatil.empty()) << nome;
      // The Windows API result must equal the portable reader's result exactly, not just be
      // non-empty.
      EXPECT_EQ(ObterVersaoArquivo(pasta + nome, curta), portatil) << nome;
    }
    // Files without a version resource must give an empty string from both readers, not an error.
    for (const char* nome : kSemVersao) {
      EXPECT_EQ(VersaoDeRecursoPE(LerArquivoBinario(pasta + nome), curta), "") << nome;
      EXPECT_EQ(ObterVersaoArquivo(pasta + nome, curta), "") << nome;
    }
  }
#endif
}

TEST(VersaoWindows, NomeNuAchadoNaPastaDoProgramaPrimeiro)
{
#ifndef PASTA_FIXTURES_VERSAO
  GTEST_SKIP() << "fixtures PE não geradas na compilação (PASTA_FIXTURES_VERSAO)";
#else
  const std::string origem = std::string(PASTA_FIXTURES_VERSAO) + kSeparadorPasta + "com_versao.dll";
  // Putting the process id in the name keeps concurrent test runs from copying over the same file
  // in the shared program folder.
  const std::string nome = "salvabase_versao_" + std::to_string(GetCurrentProcessId()) + ".dll";
  const std::string copia = PastaDoPrograma() + nome;
  ASSERT_TRUE(CopiarArquivo(origem, copia, true));
  // A bare name that sits in the program folder must resolve there, before any system search.
  EXPECT_EQ(Minusculas(LocalizarBiblioteca(nome)), Minusculas(copia));
  EXPECT_EQ(ObterVersaoArquivo(nome, false), VersaoDeRecursoPE(LerArquivoBinario(origem), false));
  EXPECT_TRUE(ApagarArquivo(copia));
  // After the copy is deleted the bare name no longer resolves, and its version lookup falls back
  // to an empty string.
  EXPECT_EQ(LocalizarBiblioteca(nome), "");
  EXPECT_EQ(ObterVersaoArquivo(nome, false), "");
#endif
}

TEST(VersaoWindows, BibliotecaDoSistemaPelaOrdemDeBusca)
{
  wchar_t sistema[MAX_PATH];
  // GetSystemDirectoryW returns the length without the terminator, or 0 on failure. That length is
  // what bounds the u16string built below.
  const UINT n = GetSystemDirectoryW(sistema, MAX_PATH);
  ASSERT_GT(n, 0u);
  const std::string achada = LocalizarBiblioteca("kernel32.dll");
  EXPECT_EQ(Minusculas(achada),
            Minusculas(U16ParaUtf8(std::u16string(sistema, sistema + n)) + "\\kernel32.dll"));
  // Um PE que não saiu do mingw: a API e o leitor portátil dão o mesmo.
  const std::string versao = ObterVersaoArquivo("kernel32.dll", false);
  EXPECT_FALSE(versao.empty());
  // The API answer is checked against the portable reader on the very file that
  // LocalizarBiblioteca found.
  EXPECT_EQ(VersaoDeRecursoPE(LerArquivoBinario(achada), false), versao);
}
