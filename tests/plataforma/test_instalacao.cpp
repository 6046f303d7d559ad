/*
 * ObterDiretorioFirebird returns the FIREBIRD variable exactly as set, trailing slash included.
 * Without the variable it returns a distribution root that holds firebird.conf and a plugins
 * folder. VariavelFirebird saves the variable when it is built and restores or unsets it when
 * destroyed, so later tests see the original value.
 */
#include "auxiliares/firebird_teste.h"
#include "plataforma/instalacao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Restaura FIREBIRD ao sair, para não vazar para outros testes.
struct VariavelFirebird
{
  std::string antes;
  bool havia;
  VariavelFirebird()
  {
    const char* v = std::getenv("FIREBIRD");
    havia = v != nullptr;
    antes = v ? v : "";
  }
  ~VariavelFirebird()
  {
    if (havia)
      ::setenv("FIREBIRD", antes.c_str(), 1);
    else
      ::unsetenv("FIREBIRD");
  }
};
} // namespace

TEST(ObterDiretorioFirebird, VariavelFirebirdVoltaComoEsta)
{
  VariavelFirebird guarda;
  for (const char* raiz : {"/opt/fb sem barra", "/opt/fb com barra/"}) {
    ::setenv("FIREBIRD", raiz, 1);
    EXPECT_EQ(ObterDiretorioFirebird(), raiz);
  }
}

TEST(ObterDiretorioFirebird, SemVariavelAchaARaizDaDistribuicao)
{
  VariavelFirebird guarda;
  ::unsetenv("FIREBIRD");
  // When /opt/firebird exists it wins, so the distribution case can't be checked.
  if (std::filesystem::is_directory("/opt/firebird"))
    GTEST_SKIP() << "/opt/firebird existe nesta máquina e tem precedência";
  const std::string raiz = ObterDiretorioFirebird();
  if (raiz.empty())
    GTEST_SKIP() << "nenhum Firebird do Debian instalado";
  // A raiz do pacote do Debian tem firebird.conf e a pasta de plugins.
  EXPECT_TRUE(std::filesystem::exists(raiz + "/firebird.conf")) << raiz;
  EXPECT_TRUE(std::filesystem::is_directory(raiz + "/plugins")) << raiz;
}
