// A sessão do executor no servidor Firebird real (127.0.0.1:3050), num banco UTF8 criado pelo teste: os
// valores exatos de uma consulta, alterações confirmadas e desfeitas vistas de outra conexão (o
// isql-fb), um comando que falha sem levar o que veio antes, a posição de um erro, a conexão que cai e a
// execução automática de um script.
#include "auxiliares/servidor_teste.h"
#include "launcher/execucao_script.h"
#include "launcher/linhas_resultado.h"
#include "launcher/sessao_sql.h"
#include "plataforma/instalacao.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// As linhas de um cursor como texto: "a|b|<null>" por linha.
class Gravadas : public DestinoLinhas
{
public:
  // Appends one column to the row being built, with "|" before every column but the first and
  // "<null>" for a null; columns 1, null and "x" give "1|<null>|x".
  void Valor(bool nulo, std::string_view texto) override
  {
    linha_ += (linha_.empty() ? "" : "|") + (nulo ? std::string("<null>") : std::string(texto));
  }
  // Closes the row: stores the accumulated text and clears it, so the next row starts empty
  // instead of continuing this one.
  void FimLinha() override
  {
    linhas.push_back(linha_);
    linha_.clear();
  }
  // Finished rows in the order the cursor delivered them.
  std::vector<std::string> linhas;

private:
  std::string linha_;
};

// Each test gets its own UTF8 database in a temporary folder, with CONTAS holding rows 1 (Ana) and
// 2 (Bruno), and a SessaoSql over a direct SYSDBA connection; the isql helpers read the same
// database through a second connection.
class Sessao : public ::testing::Test
{
protected:
  void SetUp() override
  {
    EXIGIR_SERVIDOR_FIREBIRD();
    AbrirAoServidor(pasta_.caminho(), 0777);
    local_ = "127.0.0.1/3050:" + (pasta_ / "executor.fdb");
    const std::string saida = RodarIsql("CREATE DATABASE '" + local_ + "' DEFAULT CHARACTER SET UTF8;\n");
    // Any text from isql means CREATE DATABASE failed, and the assertion stops SetUp before the
    // table is made.
    ASSERT_EQ(saida, "");
    // Row 1 holds values that test exactness: a NUMERIC(18,4) with more digits than a double
    // keeps, a timestamp with hundredths, a text blob with a semicolon, 'ação' in a CHAR(5) and
    // two octets; row 2 is mostly NULL. The table is committed before the inserts.
    Isql(
        "CREATE TABLE CONTAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), SALDO NUMERIC(18,4), "
        "QUANDO TIMESTAMP, OBS BLOB SUB_TYPE TEXT, SIGLA CHAR(5), ATIVA BOOLEAN, DADOS CHAR(2) CHARACTER SET "
        "OCTETS);\nCOMMIT;\n"
        "INSERT INTO CONTAS VALUES (1, 'Ana', 12345678901234.5678, '2025-03-01 14:05:09.25', 'nota; um', "
        "'ação', TRUE, x'0AFF');\n"
        "INSERT INTO CONTAS VALUES (2, 'Bruno', 10.5, NULL, NULL, NULL, FALSE, NULL);\nCOMMIT;\n");
    // Built in this order because each object takes the one before: the connection uses api_, the
    // session uses the connection's handle.
    api_ = std::make_unique<ApiFirebird>(kBibliotecaCliente);
    conexao_ = std::make_unique<ConexaoDireta>(*api_, local_, "SYSDBA", SenhaDoServidorDeTeste());
    sessao_ = std::make_unique<SessaoSql>(*api_, conexao_->Alca());
  }
  void TearDown() override
  {
    // The session goes before the connection whose handle it was built on.
    sessao_.reset();
    conexao_.reset();
  }

  // SQL como SYSDBA por outra conexão: o isql-fb.
  std::string Isql(const std::string& sql) const
  {
    // Headings are turned off so the output carries only data, read as UTF8.
    return RodarIsql("SET HEADING OFF;\n" + sql, {"-ch", "UTF8", local_});
  }
  // Os nomes e saldos como a outra conexão os vê.
  std::string Contas() const
  {
    // Joins isql's column-padded output into words separated by single spaces, so results compare
    // as "1 Ana 12345678901234.5678 2 Bruno 10.5000" whatever the column widths; a name containing
    // a tab or spaces becomes several words.
    std::string s = Isql("SELECT ID, NOME, SALDO FROM CONTAS ORDER BY ID;\n");
    std::string r;
    std::istringstream linhas(s);
    std::string palavra;
    while (linhas >> palavra)
      r += (r.empty() ? "" : " ") + palavra;
    return r;
  }
  // Runs the statement in the session and drains its cursor in batches of 100 until Terminado; a
  // statement with no cursor fails the expectation and yields an empty list.
  std::vector<std::string> Linhas(const std::string& sql)
  {
    ResultadoComando r = sessao_->Executar(sql);
    Gravadas g;
    EXPECT_TRUE(r.cursor);
    if (r.cursor)
      while (!r.cursor->Terminado())
        r.cursor->Buscar(g, 100);
    return g.linhas;
  }

  PastaTemporaria pasta_;
  std::string local_;
  std::unique_ptr<ApiFirebird> api_;
  std::unique_ptr<ConexaoDireta> conexao_;
  std::unique_ptr<SessaoSql> sessao_;
};

} // namespace

TEST_F(Sessao, ConsultaTrazValoresExatosColunasETipos)
{
  // DOBRO keeps scale 4: 12345678901234.5678 * 2 = 24691357802469.1356 and 10.5 * 2 = 21.0000,
  // every digit exact.
  ResultadoComando r = sessao_->Executar("SELECT C.*, SALDO * 2 AS DOBRO FROM CONTAS C ORDER BY ID");
  ASSERT_TRUE(r.cursor);
  EXPECT_EQ(r.tipo, TipoComando::Consulta);
  std::vector<std::string> nomes, tipos;
  for (const auto& c : r.cursor->Colunas()) {
    nomes.push_back(c.nome);
    tipos.push_back(c.tipo);
  }
  EXPECT_EQ(nomes, (std::vector<std::string>{"ID", "NOME", "SALDO", "QUANDO", "OBS", "SIGLA", "ATIVA",
                                             "DADOS", "DOBRO"}));
  EXPECT_EQ(tipos, (std::vector<std::string>{"INTEGER", "VARCHAR(30)", "NUMERIC(18,4)", "TIMESTAMP",
                                             "BLOB SUB_TYPE TEXT", "CHAR(5)", "BOOLEAN", "CHAR(2) OCTETS",
                                             "NUMERIC(18,4)"}));
  EXPECT_TRUE(r.cursor->Colunas()[2].numerica);
  EXPECT_FALSE(r.cursor->Colunas()[1].numerica);
  Gravadas g;
  // A batch of 1 leaves the cursor open; asking for 10 then returns only the one row left and
  // marks it finished.
  EXPECT_EQ(r.cursor->Buscar(g, 1), 1u);
  EXPECT_FALSE(r.cursor->Terminado());
  EXPECT_EQ(r.cursor->Buscar(g, 10), 1u);
  EXPECT_TRUE(r.cursor->Terminado());
  // CHAR(5) comes back padded to five characters ("ação "), the octets as hex and NULLs as
  // "<null>".
  EXPECT_EQ(
      g.linhas,
      (std::vector<std::string>{
          "1|Ana|12345678901234.5678|2025-03-01 14:05:09.25|nota; um|ação |TRUE|0AFF|24691357802469.1356",
          "2|Bruno|10.5000|<null>|<null>|<null>|FALSE|<null>|21.0000"}));
  EXPECT_FALSE(sessao_->AlteracoesPendentes());
}

TEST_F(Sessao, AlteracaoConfirmadaOuDesfeitaVistaDeOutraConexao)
{
  const std::string antes = "1 Ana 12345678901234.5678 2 Bruno 10.5000";
  const std::string depois = "1 Ana 0.0000 2 Bruno 0.0000";
  // Rollback runs first, so the confirm pass starts from the original balances and both passes
  // update the same 2 rows.
  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar ? "confirmar" : "desfazer");
    ResultadoComando r = sessao_->Executar("UPDATE CONTAS SET SALDO = 0");
    EXPECT_EQ(r.tipo, TipoComando::Alteracao);
    EXPECT_EQ(r.linhasAfetadas, 2);
    EXPECT_TRUE(sessao_->AlteracoesPendentes());
    // Dentro da transação o novo valor; a outra conexão ainda vê o antigo.
    EXPECT_EQ(Linhas("SELECT SALDO FROM CONTAS WHERE ID = 2"), std::vector<std::string>{"0.0000"});
    EXPECT_EQ(Contas(), antes);
    if (confirmar)
      sessao_->Confirmar();
    else
      sessao_->Desfazer();
    EXPECT_FALSE(sessao_->AlteracoesPendentes());
    EXPECT_FALSE(sessao_->TransacaoAberta());
    // After rollback the other connection still sees the old balances; after commit, 0.0000 in
    // both rows.
    EXPECT_EQ(Contas(), confirmar ? depois : antes);
  }
}

// The duplicate key 2 raises SQLCODE -803 and SQLSTATE 23000 without losing the earlier update:
// changes stay pending, and the final commit publishes both the first and the third statement.
TEST_F(Sessao, ComandoQueFalhaNaoLevaOQueVeioAntes)
{
  sessao_->Executar("UPDATE CONTAS SET NOME = 'Ana Maria' WHERE ID = 1");
  try {
    sessao_->Executar("INSERT INTO CONTAS (ID, NOME) VALUES (2, 'repetido')");
    FAIL() << "a chave repetida passou";
  } catch (const ErroSql& e) {
    EXPECT_EQ(e.CodigoSql(), -803);
    EXPECT_EQ(e.EstadoSql(), "23000");
    EXPECT_NE(std::string(e.what()).find("PRIMARY or UNIQUE KEY"), std::string::npos) << e.what();
    EXPECT_FALSE(e.ConexaoPerdida());
  }
  EXPECT_TRUE(sessao_->AlteracoesPendentes());
  sessao_->Executar("UPDATE CONTAS SET NOME = 'Bia' WHERE ID = 2");
  sessao_->Confirmar();
  EXPECT_EQ(Contas(), "1 Ana Maria 12345678901234.5678 2 Bia 10.5000");
}

TEST_F(Sessao, ErroComALinhaEAColunaDoFirebird)
{
  try {
    // The second line is "  NOME FRM CONTAS": counting from 1, CONTAS starts at column 12, after
    // two spaces, NOME, FRM and the spaces between them.
    sessao_->Executar("SELECT ID,\n  NOME FRM CONTAS");
    FAIL() << "o erro de sintaxe passou";
  } catch (const ErroSql& e) {
    EXPECT_EQ(e.CodigoSql(), -104);
    EXPECT_EQ(e.Posicao().linha, 2);
    // "FRM" é lido como apelido de NOME: o que sobra é CONTAS.
    EXPECT_EQ(e.Posicao().coluna, 12);
    EXPECT_NE(std::string(e.what()).find("Token unknown"), std::string::npos) << e.what();
  }
}

TEST_F(Sessao, ConfirmarParaOCursorAbertoERenovarVeOQueOutrosConfirmaram)
{
  // The block inserts IDs 10 to 1009, 1000 rows, so the table holds 1002.
  sessao_->Executar("EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 1010) DO BEGIN "
                    "INSERT INTO CONTAS (ID) VALUES (:I); I = I + 1; END END");
  ResultadoComando r = sessao_->Executar("SELECT ID FROM CONTAS");
  Gravadas g;
  EXPECT_EQ(r.cursor->Buscar(g, 10), 10u);
  // Committing ends the open cursor: it reports finished with a non-empty Interrupcao, and further
  // fetches return 0 rows, so only the first 10 were read.
  sessao_->Confirmar();
  EXPECT_TRUE(r.cursor->Terminado());
  EXPECT_NE(r.cursor->Interrupcao(), "");
  EXPECT_EQ(r.cursor->Buscar(g, 10), 0u);
  EXPECT_EQ(g.linhas.size(), 10u);

  // Uma transação só de leitura termina antes da execução seguinte: o que outra conexão confirmou aparece.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTAS"), std::vector<std::string>{"1002"});
  Isql("DELETE FROM CONTAS WHERE ID >= 10;\nCOMMIT;\n");
  // After another connection deleted the inserted rows, the session still counts 1002; only
  // Renovar makes it see 2.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTAS"), std::vector<std::string>{"1002"});
  sessao_->Renovar();
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CONTAS"), std::vector<std::string>{"2"});
}

TEST_F(Sessao, ConexaoQueCaiEDitaComoTal)
{
  // CURRENT_CONNECTION gives this session's attachment id. The test deletes that id's
  // MON$ATTACHMENTS row from isql, which ends the attachment while an update is pending.
  const std::vector<std::string> id = Linhas("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
  ASSERT_EQ(id.size(), 1u);
  sessao_->Executar("UPDATE CONTAS SET SALDO = 1");
  Isql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + id[0] + ";\nCOMMIT;\n");
  try {
    sessao_->Executar("SELECT 1 FROM RDB$DATABASE");
    FAIL() << "a conexão encerrada ainda respondeu";
  } catch (const ErroSql& e) {
    EXPECT_TRUE(e.ConexaoPerdida()) << e.what();
  }
  // After the lost connection, Abandonar leaves the session with no open transaction, and the
  // other connection still sees the original balances.
  sessao_->Abandonar();
  EXPECT_FALSE(sessao_->TransacaoAberta());
  EXPECT_EQ(Contas(), "1 Ana 12345678901234.5678 2 Bruno 10.5000");
}

// The cases run in order on the same database: each failing case rolls back and leaves the
// original balances for the next, and the last one commits.
TEST_F(Sessao, ScriptAutomaticoConfirmaNoFimOuDesfazNoErro)
{
  const std::string procedimento =
      "SET TERM ^ ;\n"
      "CREATE PROCEDURE DOBRAR AS\nBEGIN\n  UPDATE CONTAS SET SALDO = SALDO * 2;\nEND^\n"
      "SET TERM ; ^\n";
  const struct
  {
    const char* nome;
    std::string script;
    int codigo;
    std::string saida;
    // Only a fragment, searched for in the error stream.
    std::string erro; // trecho
    std::string contas;
  } casos[] = {
      // Os que falham primeiro: não mudam nada, e o último confirma.
      {"erro_no_terceiro",
       "UPDATE CONTAS SET SALDO = 0;\nDELETE FROM CONTAS WHERE ID = 2;\n\nINSERT INTO CONTAS (ID)\n  VALUES "
       "(1);\nUPDATE CONTAS SET SALDO = 5;\n",
       1, "(2 linhas afetadas)\n(1 linha afetada)\n",
       "Erro no comando 3 de 4 (linha 4):\nviolation of PRIMARY or UNIQUE KEY",
       "1 Ana 12345678901234.5678 2 Bruno 10.5000"},
      {"erro_de_sintaxe_com_coluna", "UPDATE CONTAS SET SALDO = 0;\nSELECT ID\n  FRM CONTAS;\n", 1,
       "(2 linhas afetadas)\n", "Erro no comando 2 de 2 (linha 3, coluna 7):\nDynamic SQL Error",
       "1 Ana 12345678901234.5678 2 Bruno 10.5000"},
      {"tudo_certo",
       "UPDATE CONTAS SET NOME = 'Ana\tSouza' WHERE ID = 1;\n" + procedimento +
           "COMMIT;\nEXECUTE PROCEDURE DOBRAR;\nSELECT ID, NOME, OBS FROM CONTAS ORDER BY ID;\n",
       0,
       "(1 linha afetada)\n(executado)\n(confirmado)\n(executado)\nID\tNOME\tOBS\n1\tAna\\tSouza\tnota; um\n"
       "2\tBruno\t\\N\n(2 linhas)\n",
       "Script aplicado: 5 comandos, transação confirmada.",
       "1 Ana Souza 24691357802469.1356 2 Bruno 21.0000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::ostringstream saida, erro;
    EXPECT_EQ(ExecutarScript(*sessao_, c.script, saida, erro), c.codigo);
    EXPECT_EQ(saida.str(), c.saida);
    EXPECT_NE(erro.str().find(c.erro), std::string::npos) << erro.str();
    // Whatever the outcome, the script leaves no transaction open.
    EXPECT_FALSE(sessao_->TransacaoAberta());
    EXPECT_EQ(Contas(), c.contas);
    if (c.codigo != 0) {
      // A failing script must also say that the transaction was undone.
      EXPECT_NE(erro.str().find("Transação desfeita"), std::string::npos) << erro.str();
    }
  }
}

TEST_F(Sessao, ResultadoGrandeNaoFicaInteiroNaMemoria)
{
  // Inserts IDs 10 to 200009, so the query returns 200002 rows, each NOME being "conta " followed
  // by the id.
  sessao_->Executar(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 200010) DO BEGIN "
      "INSERT INTO CONTAS (ID, NOME, SALDO) VALUES (:I, 'conta ' || :I, :I / 3.0); I = I + 1; END END");
  ResultadoComando r = sessao_->Executar("SELECT ID, NOME, SALDO FROM CONTAS ORDER BY ID");
  LimitesLinhas limites;
  // 1 MiB of rows in memory; the peak, measured after each batch of 1000, must stay under twice
  // that.
  limites.bytesNaMemoria = 1u << 20;
  LinhasResultado linhas(3, limites);
  std::size_t maior = 0;
  while (!r.cursor->Terminado()) {
    r.cursor->Buscar(linhas, 1000);
    maior = std::max(maior, linhas.BytesNaMemoria());
  }
  EXPECT_EQ(linhas.Linhas(), 200002u);
  EXPECT_LT(maior, 2u * limites.bytesNaMemoria);
  // Rows are indexed from 0 in ID order: index 2 is ID 10, and index 200001 is ID 200009, whose
  // 200009 / 3.0 stored in NUMERIC(18,4) reads 66669.6000. Index 0 was in the first batch and must
  // still be readable.
  EXPECT_EQ(std::string(linhas.Ler(2, 1).texto), "conta 10");
  EXPECT_EQ(std::string(linhas.Ler(200001, 2).texto), "66669.6000");
  EXPECT_EQ(std::string(linhas.Ler(0, 2).texto), "12345678901234.5678");
}
