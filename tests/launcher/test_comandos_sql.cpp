// O texto SQL do operador: a divisão em comandos (textos com ";", comentários, SET TERM, comandos
// vazios), o comando sob o cursor, a posição dos erros do Firebird e as senhas fora do histórico.
#include "launcher/comandos_sql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Textos(const ScriptSql& s)
{
  std::vector<std::string> r;
  for (const auto& c : s.comandos)
    r.push_back(c.texto);
  return r;
}

} // namespace

TEST(ComandosSql, SeparaNoTerminadorForaDeTextosEComentarios)
{
  const struct
  {
    const char* nome;
    std::string script;
    std::vector<std::string> comandos;
    std::string terminador; // no fim
  } casos[] = {
      {"dois_comandos",
       "SELECT 1 FROM RDB$DATABASE;\nSELECT 2 FROM RDB$DATABASE;",
       {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"},
       ";"},
      {"ultimo_sem_terminador",
       "UPDATE T SET A = 1;\n  DELETE FROM T  \n",
       {"UPDATE T SET A = 1", "DELETE FROM T"},
       ";"},
      {"ponto_e_virgula_em_texto",
       "INSERT INTO T VALUES ('a;b', 'it''s; ok');SELECT ';' FROM T",
       {"INSERT INTO T VALUES ('a;b', 'it''s; ok')", "SELECT ';' FROM T"},
       ";"},
      {"texto_q",
       "SELECT q'{a;'b}' FROM T; SELECT Q'!x;!' FROM T",
       {"SELECT q'{a;'b}' FROM T", "SELECT Q'!x;!' FROM T"},
       ";"},
      {"identificador_entre_aspas", "SELECT \"a;b\"\"c\" FROM T;", {"SELECT \"a;b\"\"c\" FROM T"}, ";"},
      {"comentarios",
       "-- um; dois\nSELECT 1 /* ; */ FROM T; /* só comentário; */ ;\n-- fim;",
       {"SELECT 1 /* ; */ FROM T"},
       ";"},
      {"vazios", " ; ;\n\n;SELECT 1 FROM T;;", {"SELECT 1 FROM T"}, ";"},
      {"nada", "  \n-- nada\n", {}, ";"},
      {"set_term_procedimento",
       "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  UPDATE T SET A = 1;\n  DELETE FROM T;\nEND^\n"
       "SET TERM ; ^\nSELECT 1 FROM T;",
       {"CREATE PROCEDURE P AS\nBEGIN\n  UPDATE T SET A = 1;\n  DELETE FROM T;\nEND", "SELECT 1 FROM T"},
       ";"},
      {"set_term_sem_espaco_e_minusculas",
       "set term !!;\nEXECUTE BLOCK AS BEGIN END!!\n",
       {"EXECUTE BLOCK AS BEGIN END"},
       "!!"},
      {"terminador_de_letras_nao_corta_palavra",
       "SET TERM GO;\nSELECT GOTO FROM T GO SELECT 2 FROM T GO",
       {"SELECT GOTO FROM T", "SELECT 2 FROM T"},
       "GO"},
      {"texto_de_varias_linhas",
       "INSERT INTO T VALUES ('um;\ndois');",
       {"INSERT INTO T VALUES ('um;\ndois')"},
       ";"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const ScriptSql s = SepararComandos(c.script);
    EXPECT_EQ(Textos(s), c.comandos);
    EXPECT_EQ(s.terminador, c.terminador);
    for (const auto& comando : s.comandos)
      EXPECT_EQ(c.script.substr(comando.inicio, comando.texto.size()), comando.texto);
  }
}

TEST(ComandosSql, LinhasComandoSobOCursorETerminadorEmVigor)
{
  const std::string script = "SELECT 1 FROM T;\n\n-- nota\nUPDATE T\n  SET A = 2;\nSET TERM ^ ;\n"
                             "EXECUTE BLOCK AS BEGIN END^\n";
  const ScriptSql s = SepararComandos(script);
  ASSERT_EQ(s.comandos.size(), 3u);
  EXPECT_EQ(s.comandos[0].linha, 1);
  EXPECT_EQ(s.comandos[1].linha, 4);
  EXPECT_EQ(s.comandos[2].linha, 7);
  const struct
  {
    std::size_t posicao;
    int comando;
  } casos[] = {
      {0, 0},
      {script.find("FROM"), 0},
      {script.find(';') + 1, 0},   // logo depois do terminador: o comando que acabou
      {script.find("-- nota"), 0}, // entre dois: o anterior
      {script.find("SET A"), 1},
      {script.find("EXECUTE") + 3, 2},
      {script.size(), 2},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ComandoNaPosicao(s, c.posicao), c.comando) << c.posicao;
  EXPECT_EQ(ComandoNaPosicao(SepararComandos(" "), 0), -1);
  EXPECT_EQ(TerminadorEm(script, script.find("EXECUTE")), "^");
  EXPECT_EQ(TerminadorEm(script, script.find("UPDATE")), ";");
}

TEST(ComandosSql, PosicaoDoErroDoFirebirdNoScript)
{
  const struct
  {
    const char* mensagem;
    int linha, coluna;
  } mensagens[] = {
      {"Dynamic SQL Error\nSQL error code = -104\nToken unknown - line 1, column 8\nFROM", 1, 8},
      {"Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nY\nAt line 2, column 7", 2, 7},
      {"arithmetic exception\nAt block line: 3, col: 5", 3, 5},
      // A linha de um procedimento é do código dele, não do comando.
      {"exception 1\nAt procedure 'P' line: 4, col: 2", 0, 0},
      {"violation of PRIMARY or UNIQUE KEY constraint", 0, 0},
  };
  for (const auto& m : mensagens) {
    SCOPED_TRACE(m.mensagem);
    const PosicaoSql p = PosicaoNaMensagem(m.mensagem);
    EXPECT_EQ(p.linha, m.linha);
    EXPECT_EQ(p.coluna, m.coluna);
  }

  const std::string script = "SELECT 1 FROM T;\n  SELECT ação,\n    X FRM T;";
  const ScriptSql s = SepararComandos(script);
  ASSERT_EQ(s.comandos.size(), 2u);
  // Linha 2, coluna 7 do comando (em bytes, como o Firebird conta): o "FRM" da linha 3 do script.
  const std::size_t p = PosicaoNoScript(s.comandos[1], script, {2, 7});
  EXPECT_EQ(script.substr(p, 3), "FRM");
  const PosicaoSql onde = LinhaEColuna(script, p);
  EXPECT_EQ(onde.linha, 3);
  EXPECT_EQ(onde.coluna, 7);
  // Linha 1: a coluna conta do começo do comando, não da linha.
  EXPECT_EQ(script.substr(PosicaoNoScript(s.comandos[1], script, {1, 8}), 6), "ação");
  // A vírgula depois de "ação" é o byte 14 do comando e o caractere 14 da linha (dois brancos antes).
  const std::size_t virgula = PosicaoNoScript(s.comandos[1], script, {1, 14});
  EXPECT_EQ(script[virgula], ',');
  EXPECT_EQ(LinhaEColuna(script, virgula).coluna, 14);
  // Sem posição: o começo do comando.
  EXPECT_EQ(PosicaoNoScript(s.comandos[1], script, {}), s.comandos[1].inicio);
  // Além do comando: o fim dele.
  EXPECT_EQ(PosicaoNoScript(s.comandos[1], script, {9, 1}),
            s.comandos[1].inicio + s.comandos[1].texto.size());
}

TEST(ComandosSql, SenhasEscondidasEPalavrasForaDeTextos)
{
  EXPECT_EQ(EsconderSenhas("CREATE USER ANA PASSWORD 'segredo;1' GRANT ADMIN ROLE"),
            "CREATE USER ANA PASSWORD '******' GRANT ADMIN ROLE");
  EXPECT_EQ(EsconderSenhas("alter user ana password /* x */ 'a''b' firstname 'Ana'"),
            "alter user ana password /* x */ '******' firstname 'Ana'");
  EXPECT_EQ(EsconderSenhas("SELECT 'PASSWORD' FROM T WHERE X = 'password'"),
            "SELECT 'PASSWORD' FROM T WHERE X = 'password'");
  EXPECT_TRUE(TemPalavra("commit work retain", "RETAIN"));
  EXPECT_FALSE(TemPalavra("COMMIT /* RETAIN */", "RETAIN"));
  EXPECT_FALSE(TemPalavra("SELECT 'RETAIN' FROM T", "RETAIN"));
}

TEST(ComandosSql, LexicoRetomaTextoEComentarioDeUmaLinhaParaOutra)
{
  // O realce vê uma linha de cada vez: o estado do fim de uma é o começo da seguinte.
  LexicoSql primeira("SELECT 'abc", kForaDeTrecho);
  Trecho t{};
  std::vector<TipoTrecho> tipos;
  while (primeira.Proximo(t))
    tipos.push_back(t.tipo);
  EXPECT_EQ(tipos, (std::vector<TipoTrecho>{TipoTrecho::Palavra, TipoTrecho::Branco, TipoTrecho::Texto}));
  const int estado = primeira.Estado();
  EXPECT_NE(estado, kForaDeTrecho);
  LexicoSql segunda("def' /* x", estado);
  ASSERT_TRUE(segunda.Proximo(t));
  EXPECT_EQ(t.tipo, TipoTrecho::Texto);
  EXPECT_EQ(t.fim, 4u);
  while (segunda.Proximo(t)) {
  }
  EXPECT_EQ(t.tipo, TipoTrecho::Comentario);
  LexicoSql terceira("y */ 42", segunda.Estado());
  ASSERT_TRUE(terceira.Proximo(t));
  EXPECT_EQ(t.tipo, TipoTrecho::Comentario);
  while (terceira.Proximo(t)) {
  }
  EXPECT_EQ(t.tipo, TipoTrecho::Numero);
  EXPECT_EQ(terceira.Estado(), kForaDeTrecho);
}
