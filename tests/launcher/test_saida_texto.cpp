// Valores como texto: CSV com as aspas do RFC 4180, linhas tabuladas da execução automática e as linhas
// do histórico.
#include "launcher/historico.h"
#include "launcher/saida_texto.h"

#include <gtest/gtest.h>

// CSV quotes a field only when it holds a comma, quote or line break, doubling quotes; an empty
// value is written as two quotes so it differs from NULL, which is an empty field.
TEST(SaidaTexto, CampoCsvETabulado)
{
  const struct
  {
    const char* nome;
    bool nulo;
    std::string valor;
    std::string csv;
    std::string tabulado;
  } casos[] = {
      {"simples", false, "Ana", "Ana", "Ana"},
      {"virgula", false, "Souza, Ana", "\"Souza, Ana\"", "Souza, Ana"},
      {"aspas", false, "o \"bom\"", "\"o \"\"bom\"\"\"", "o \"bom\""},
      {"quebra_de_linha", false, "um\r\ndois", "\"um\r\ndois\"", "um\\r\\ndois"},
      {"tabulacao_e_barra", false, "a\tb\\c", "a\tb\\c", "a\\tb\\\\c"},
      {"vazio", false, "", "\"\"", ""},
      {"nulo", true, "", "", "\\N"},
      {"acentos", false, "ação", "ação", "ação"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Checks the field is appended after existing text.
    std::string csv = "x,";
    AcrescentarCampoCsv(csv, c.nulo, c.valor);
    EXPECT_EQ(csv, "x," + c.csv);
    std::string tabulado;
    // The tabbed form escapes tab, CR, LF and backslash and writes NULL as \N, so each value stays
    // on one line.
    AcrescentarCampoTabulado(tabulado, c.nulo, c.valor);
    EXPECT_EQ(tabulado, c.tabulado);
  }
  EXPECT_STREQ(kFimRegistroCsv, "\r\n");
}

TEST(Historico, LinhasVoltamIguaisEAsEstragadasSaoPuladas)
{
  const std::vector<EntradaHistorico> entradas = {
      {"2025-03-01 14:05:09", "SELECT *\n  FROM T\tWHERE A = 'x\\y'"},
      {"2025-03-01 14:06:00", "UPDATE T SET A = 1"},
  };
  std::string conteudo;
  for (const auto& e : entradas)
    conteudo += LinhaHistorico(e);
  // Newlines and tabs inside the SQL are escaped, so each entry takes exactly one line.
  EXPECT_EQ(std::count(conteudo.begin(), conteudo.end(), '\n'), 2);
  EXPECT_EQ(LerHistorico(conteudo), entradas);
  // Linhas sem a forma (sem tabulação, escape quebrado, SQL vazio) não derrubam as outras.
  const std::string estragado = "lixo sem tabulacao\n2025\tfim com \\\n2025\t\n" + conteudo + "x\ty\tz\r\n";
  // Broken lines before the good ones and a three-field CRLF line after them are skipped.
  EXPECT_EQ(LerHistorico(estragado), entradas);
  // Só as mais recentes ficam.
  EXPECT_EQ(LerHistorico(ConteudoHistorico(entradas, 1)), std::vector<EntradaHistorico>{entradas[1]});
}

TEST(Historico, NomeDoArquivoNaoEscolhePasta)
{
  const struct
  {
    const char* usuario;
    const char* arquivo;
  } casos[] = {
      {"TESSORA_OPERADOR", "TESSORA_OPERADOR.txt"},
      {"SYSDBA$1", "SYSDBA$1.txt"},
      {"../etc/x", "%2E%2E%2Fetc%2Fx.txt"},
      {"C:\\a b", "C%3A%5Ca%20b.txt"},
      {"", "%.txt"},
  };
  // Cases show characters other than letters, digits, underscore and dollar being percent-encoded,
  // so the name cannot reach another folder; an empty user gives %.txt.
  for (const auto& c : casos)
    EXPECT_EQ(NomeArquivoHistorico(c.usuario), c.arquivo) << c.usuario;
}
