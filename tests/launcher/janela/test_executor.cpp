// A janela do executor, na tela offscreen, no servidor Firebird real, com o operador de verdade: executar
// pelos atalhos, a grade que busca aos blocos, Confirmar e Desfazer vistos de outra conexão, o erro com a
// sua posição, a pergunta ao fechar, o histórico, o CSV e a nova entrada quando a conexão cai.
#include "banco_execomando.h"
#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "guia.h"
#include "launcher/historico.h"
#include "launcher/janela/cliente_firebird.h"
#include "launcher/janela/dmconexao.h"
#include "launcher/janela/dmsqldataset.h"
#include "launcher/janela/modelo_resultado.h"
#include "launcher/janela/nfrmsql.h"
#include "plataforma/instalacao.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class Executor : public SuiteBancoExecomando
{
protected:
  // Runs once per suite: T_EXEC and T_CSV are created and granted to the operator, because the
  // window logs in as that user and not as the suite's own connection. When banco_ is null the
  // base suite has no server, so nothing is created.
  static void SetUpTestSuite()
  {
    SuiteBancoExecomando::SetUpTestSuite();
    if (!banco_)
      return;
    banco_->Sql(
        "CREATE TABLE T_EXEC (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), VALOR NUMERIC(18,4));\n"
        "CREATE TABLE T_CSV (ID INTEGER, TEXTO VARCHAR(40));\nCOMMIT;\n"
        "GRANT ALL ON T_EXEC TO " +
        banco_->operador.nome + ";\nGRANT ALL ON T_CSV TO " + banco_->operador.nome + ";\nCOMMIT;\n");
  }

  // Each test starts from an empty dialog record and a fresh T_EXEC holding 1500 rows. Rows with
  // even ID get a NULL NOME and odd ones get 'nome <ID>'. VALOR is 900000000000000 + ID + 0.1234,
  // so ID 1 gives 900000000000001.1234.
  void SetUp() override
  {
    SuiteBancoExecomando::SetUp();
    // The base SetUp may skip the test when no server is available; nothing below may touch banco_
    // in that case.
    if (IsSkipped())
      return;
    // Dialogs are recorded rather than shown. This lets tests read their text and buttons and
    // preset the answer, with no modal box blocking the offscreen run.
    Dialogos::GravarEmVezDeMostrar(true);
    Dialogos::LimparGravadas();
    // 1500 linhas: o primeiro bloco (200), mais um ao rolar (1000) e o resto.
    banco_->Sql(
        "DELETE FROM T_EXEC;\nSET TERM ^;\nEXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1500) "
        "DO BEGIN INSERT INTO T_EXEC VALUES (:I, IIF(MOD(:I, 2) = 0, NULL, 'nome ' || :I),  900000000000000 "
        "+ "
        ":I + 0.1234); I = I + 1; END END^\nSET TERM ;^\nCOMMIT;\n");
    cliente_ = std::make_unique<ClienteDoExecutor>(Q(kBibliotecaCliente));
    guia_.fecharJanela = false;
    // Abrir needs cliente_ and the filled table, so it comes last.
    Abrir();
  }
  // Members are destroyed in reverse order of construction. The window holds references to dados_
  // and conexao_, and dados_ holds one to conexao_, so the window must go first.
  void TearDown() override
  {
    janela_.reset();
    dados_.reset();
    conexao_.reset();
    Dialogos::LimparGravadas();
  }

  // O operador entra pelo formulário e o executor abre, ativo, com o histórico numa pasta do teste.
  void Abrir()
  {
    // The login form gets the product name and defaults: the local server on port 3050 and the
    // test database. Its client library is the one loaded in SetUp.
    ContextoConexao contexto;
    contexto.produto = QStringLiteral("Tessora");
    contexto.padroes = {QStringLiteral("127.0.0.1/3050"), Q(banco_->banco), {}, {}};
    contexto.cliente = cliente_.get();
    // The login steps are queued before TnDMConexao is constructed, since constructing it brings
    // up the login form that these steps fill in.
    guia_.Passos({Guia::Entrar(banco_->operador.nome, banco_->operador.senha)});
    conexao_ = std::make_unique<TnDMConexao>(nullptr, TnFrmLoginTessora::staticMetaObject, contexto);
    ASSERT_TRUE(conexao_->Conectado());
    dados_ = std::make_unique<TnDMSQLDataSet>(nullptr, *conexao_);
    janela_ = std::make_unique<TnFrmSQL>(QStringLiteral("Tessora"), *conexao_, *dados_, nullptr,
                                         Q(pasta_ / "historico"));
    janela_->show();
    janela_->activateWindow();
    // Keystrokes sent by QTest only reach the editor's shortcuts once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
  }

  // Looks up a child of the window by object name through Achar, typed as T.
  template <typename T> T* W(const char* nome) { return Achar<T>(*janela_, nome); }
  QPlainTextEdit* Editor() { return W<QPlainTextEdit>("nMemoSQL"); }
  TnModeloResultado* Modelo()
  {
    // The grid's model is cast to TnModeloResultado. This gives access to canFetchMore and the
    // per-cell roles the tests check.
    return qobject_cast<TnModeloResultado*>(W<QTableView>("nGridResultado")->model());
  }
  QString Mensagens() { return W<QPlainTextEdit>("nMemoMensagens")->toPlainText(); }
  QString Celula(int linha, int coluna) { return Modelo()->index(linha, coluna).data().toString(); }

  // O texto no editor e o cursor na posição do trecho dado (ou no fim).
  void Escrever(const QString& sql, const QString& cursorEm = {})
  {
    Editor()->setPlainText(sql);
    QTextCursor c = Editor()->textCursor();
    // With no fragment the cursor goes to the end of the text. Otherwise it goes to the first
    // occurrence of the fragment, which picks the statement F9 runs.
    c.setPosition(cursorEm.isEmpty() ? static_cast<int>(sql.size())
                                     : static_cast<int>(sql.indexOf(cursorEm)));
    Editor()->setTextCursor(c);
    Editor()->setFocus();
  }
  void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
  {
    QTest::keyClick(Editor(), tecla, modificadores);
  }
  // O que outra conexão (SYSDBA) vê.
  QString ValorNoServidor(const QString& sql)
  {
    // Reads through banco_, a connection separate from the window's. Changes the window has not
    // confirmed are therefore invisible here. An empty result maps to "<nada>", a NULL first cell
    // to "<null>", and anything else to the first cell's trimmed text.
    const auto linhas = banco_->Consultar(sql);
    return linhas.empty()          ? QStringLiteral("<nada>")
           : linhas[0][0].isNull() ? QStringLiteral("<null>")
                                   : linhas[0][0].toString().trimmed();
  }

  // Temporary folder holding the history directory given to each TnFrmSQL.
  PastaTemporaria pasta_;
  Guia guia_;
  std::unique_ptr<ClienteDoExecutor> cliente_;
  std::unique_ptr<TnDMConexao> conexao_;
  std::unique_ptr<TnDMSQLDataSet> dados_;
  std::unique_ptr<TnFrmSQL> janela_;
};

} // namespace

// The cursor sits on FROM, inside the SELECT, so F9 runs only that statement and never the UPDATE
// above it.
TEST_F(Executor, F9ExecutaOComandoSobOCursorEAGradeBuscaAosBlocos)
{
  Escrever(
      QStringLiteral("UPDATE T_EXEC SET NOME = 'x';\n\nSELECT ID, NOME, VALOR\n  FROM T_EXEC ORDER BY ID;\n"),
      QStringLiteral("FROM"));
  Tecla(Qt::Key_F9);
  // Só o SELECT rodou: nada a confirmar, e as primeiras linhas chegaram, não todas.
  EXPECT_FALSE(W<QAction>("nActionConfirmar")->isEnabled());
  // Only the first block of 200 rows is fetched, and canFetchMore stays true.
  EXPECT_EQ(Modelo()->rowCount(), 200);
  EXPECT_TRUE(Modelo()->canFetchMore(QModelIndex()));
  // The column header carries both the name and the declared SQL type, on two lines.
  EXPECT_EQ(Modelo()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("VALOR\nNUMERIC(18,4)"));
  EXPECT_EQ(Celula(0, 1), QStringLiteral("nome 1"));
  // Exato: 19 dígitos, que um double não guarda.
  EXPECT_EQ(Celula(0, 2), QStringLiteral("900000000000001.1234"));
  // Row index 1 is ID 2, which is even, so NOME is NULL. It shows as "<null>" in italics, while a
  // real value sets no font.
  EXPECT_EQ(Celula(1, 1), QStringLiteral("<null>"));
  EXPECT_TRUE(Modelo()->index(1, 1).data(Qt::FontRole).value<QFont>().italic());
  EXPECT_FALSE(Modelo()->index(0, 1).data(Qt::FontRole).isValid());
  EXPECT_TRUE(W<QLabel>("nLabelStatus")->text().contains(QStringLiteral("200 linhas (mais ao rolar)")))
      << W<QLabel>("nLabelStatus")->text().toStdString();

  // Rolar até o fim do que foi lido traz o bloco seguinte; rolar de volta mostra as mesmas linhas.
  auto* grade = W<QTableView>("nGridResultado");
  grade->scrollToBottom();
  QApplication::processEvents();
  // One scroll to the bottom fetches the next block of 1000, so at least 200 + 1000 = 1200 rows
  // are loaded.
  EXPECT_GE(Modelo()->rowCount(), 1200);
  // Up to ten more scrolls, stopping as soon as the cursor is exhausted.
  for (int i = 0; i < 10 && Modelo()->canFetchMore(QModelIndex()); ++i) {
    grade->scrollToBottom();
    QApplication::processEvents();
  }
  EXPECT_EQ(Modelo()->rowCount(), 1500);
  EXPECT_FALSE(Modelo()->canFetchMore(QModelIndex()));
  // Index 1498 is ID 1499, so the value is 900000000000000 + 1499 + 0.1234.
  EXPECT_EQ(Celula(1498, 2), QStringLiteral("900000000001499.1234"));
  grade->scrollToTop();
  EXPECT_EQ(Celula(0, 0), QStringLiteral("1"));
  EXPECT_TRUE(W<QLabel>("nLabelStatus")->text().contains(QStringLiteral("1500 linhas")));
}

TEST_F(Executor, ConfirmarEDesfazerLigadosSoComAlteracoesEVistosDeOutraConexao)
{
  const QString valor = QStringLiteral("SELECT NOME FROM T_EXEC WHERE ID = 1");
  auto* confirmar = W<QAction>("nActionConfirmar");
  auto* desfazer = W<QAction>("nActionDesfazer");
  // Undo runs first, so row 1 still reads 'nome 1' when the confirm pass repeats the same UPDATE.
  for (const bool confirma : {false, true}) {
    SCOPED_TRACE(confirma ? "confirmar" : "desfazer");
    Escrever(QStringLiteral("UPDATE T_EXEC SET NOME = 'novo' WHERE ID = 1"));
    // Ctrl+Return runs the single statement; the UPDATE leaves a transaction open.
    Tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(confirmar->isEnabled());
    EXPECT_TRUE(desfazer->isEnabled());
    EXPECT_TRUE(janela_->isWindowModified());
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("1 linha afetada"))) << Mensagens().toStdString();
    // Before Confirm, the other connection still sees the old value.
    EXPECT_EQ(ValorNoServidor(valor), QStringLiteral("nome 1"));
    (confirma ? confirmar : desfazer)->trigger();
    EXPECT_FALSE(confirmar->isEnabled());
    EXPECT_FALSE(desfazer->isEnabled());
    EXPECT_FALSE(janela_->isWindowModified());
    EXPECT_EQ(ValorNoServidor(valor), confirma ? QStringLiteral("novo") : QStringLiteral("nome 1"));
  }
}

TEST_F(Executor, ErroNoScriptMostraAMensagemEPoeOCursorNaPosicao)
{
  const QString script = QStringLiteral("UPDATE T_EXEC SET NOME = 'antes' WHERE ID = 1;\nSELECT ID,\n  "
                                        "SUMIDA FROM T_EXEC;\nDELETE FROM T_EXEC;");
  Escrever(script);
  Tecla(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  const QString m = Mensagens();
  EXPECT_TRUE(m.contains(QStringLiteral("Erro no comando 2 de 3 (linha 3, coluna 3):"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("Column unknown"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("Código SQL: -206"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("O que veio antes continua na transação"))) << m.toStdString();
  // O texto ficou, o cursor está em SUMIDA e o primeiro comando continua esperando Confirmar; o terceiro
  // não rodou.
  EXPECT_EQ(Editor()->toPlainText(), script);
  EXPECT_EQ(Editor()->textCursor().position(), script.indexOf(QStringLiteral("SUMIDA")));
  EXPECT_TRUE(W<QAction>("nActionConfirmar")->isEnabled());
  W<QAction>("nActionConfirmar")->trigger();
  EXPECT_EQ(ValorNoServidor(QStringLiteral("SELECT NOME FROM T_EXEC WHERE ID = 1")), QStringLiteral("antes"));
  EXPECT_EQ(ValorNoServidor(QStringLiteral("SELECT COUNT(*) FROM T_EXEC")), QStringLiteral("1500"));
}

TEST_F(Executor, FecharComAlteracoesPerguntaConfirmarDesfazerOuFicar)
{
  const QString valor = QStringLiteral("SELECT NOME FROM T_EXEC WHERE ID = 3");
  // Each escolha is the index into the buttons Confirmar (0), Desfazer (1) and Cancelar (2). fecha
  // is what close() must return, and nomeNoServidor is what another connection then sees for ID 3.
  const struct
  {
    const char* nome;
    int escolha;
    bool fecha;
    const char* nomeNoServidor;
  } casos[] = {
      {"cancelar_fica", 2, false, "nome 3"},
      {"desfazer_fecha", 1, true, "nome 3"},
      {"confirmar_fecha", 0, true, "fechou"},
  };
  // The first pass uses the window from SetUp. Each pass destroys it, so later passes reopen
  // through Abrir. Confirm runs last because it is the only case that leaves 'fechou' committed.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (!janela_)
      Abrir();
    Dialogos::LimparGravadas();
    Escrever(QStringLiteral("UPDATE T_EXEC SET NOME = 'fechou' WHERE ID = 3"));
    Tecla(Qt::Key_F9);
    Dialogos::DefinirProximaEscolha(c.escolha);
    // The preset choice answers the close prompt. Cancel keeps the window, so close() returns
    // false.
    EXPECT_EQ(janela_->close(), c.fecha);
    const auto m = Dialogos::MensagensGravadas();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].texto,
              QStringLiteral("Há alterações não confirmadas nesta transação.\nConfirmar antes de fechar?"));
    EXPECT_EQ(m[0].botoes, (QStringList{QStringLiteral("Confirmar"), QStringLiteral("Desfazer"),
                                        QStringLiteral("Cancelar")}));
    EXPECT_EQ(ValorNoServidor(valor), QString::fromUtf8(c.nomeNoServidor));
    if (!c.fecha) {
      // Ficou: a transação continua; desfeita para o próximo caso.
      EXPECT_TRUE(W<QAction>("nActionDesfazer")->isEnabled());
      // The rejected close leaves the UPDATE pending. Undoing it keeps ID 3 at 'nome 3' for the
      // next case.
      W<QAction>("nActionDesfazer")->trigger();
    }
    // Torn down in the same order as TearDown, with the window before the objects it references.
    janela_.reset();
    dados_.reset();
    conexao_.reset();
  }
  // Sem alterações, fecha sem perguntar.
  Abrir();
  Dialogos::LimparGravadas();
  Escrever(QStringLiteral("SELECT * FROM T_EXEC"));
  Tecla(Qt::Key_F9);
  EXPECT_TRUE(janela_->close());
  EXPECT_TRUE(Dialogos::MensagensGravadas().isEmpty());
}

TEST_F(Executor, HistoricoDoUsuarioSemSenhasVoltaAoEditor)
{
  Escrever(QStringLiteral("SELECT COUNT(*) FROM T_EXEC;\nCREATE USER FULANO PASSWORD 'segredo-1';"));
  // Two statements run, so two history entries follow, one line each; the file must hold exactly
  // two newlines. The password literal is replaced by '******' both in the messages and in the
  // file.
  Tecla(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  // O Firebird só cria o usuário ao confirmar (e o teste desfaz): aqui importa que a senha não fica em
  // lugar nenhum.
  EXPECT_TRUE(Mensagens().contains(QStringLiteral("CREATE USER FULANO PASSWORD '******'")))
      << Mensagens().toStdString();
  EXPECT_FALSE(Mensagens().contains(QStringLiteral("segredo")));
  QFile arquivo(Q(pasta_ / ("historico/" + NomeArquivoHistorico(banco_->operador.nome))));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
  const QString conteudo = QString::fromUtf8(arquivo.readAll());
  EXPECT_EQ(conteudo.count(QLatin1Char('\n')), 2);
  EXPECT_FALSE(conteudo.contains(QStringLiteral("segredo"))) << conteudo.toStdString();
  EXPECT_TRUE(conteudo.contains(QStringLiteral("CREATE USER FULANO PASSWORD '******'")));
  // Neither group nor others may read the history file.
  EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());

  // O mais recente em cima; escolhê-lo põe o comando de volta no editor.
  auto* lista = W<QListWidget>("nListaHistorico");
  ASSERT_EQ(lista->count(), 2);
  EXPECT_TRUE(lista->item(0)->text().contains(QStringLiteral("CREATE USER")));
  // Item 1 is the older SELECT. Activating it puts the statement back in the editor without its
  // trailing semicolon.
  emit lista->itemActivated(lista->item(1));
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("SELECT COUNT(*) FROM T_EXEC"));
  // Uma janela nova do mesmo usuário lê o mesmo histórico.
  janela_.reset();
  janela_ = std::make_unique<TnFrmSQL>(QStringLiteral("Tessora"), *conexao_, *dados_, nullptr,
                                       Q(pasta_ / "historico"));
  EXPECT_EQ(W<QListWidget>("nListaHistorico")->count(), 2);
}

// One row for each CSV quoting rule. A comma or a newline forces quotes, and a quote is doubled.
// NULL is written as an empty unquoted field, but an empty string becomes "". Accented text passes
// through as UTF-8 unquoted.
TEST_F(Executor, CsvComAspasDoRfc4180ETodasAsLinhas)
{
  banco_->Sql(
      "DELETE FROM T_CSV;\nINSERT INTO T_CSV VALUES (1, 'a,b');\nINSERT INTO T_CSV VALUES (2, 'diz "
      "\"oi\"');\n"
      "INSERT INTO T_CSV VALUES (3, 'um' || ASCII_CHAR(10) || 'dois');\nINSERT INTO T_CSV VALUES (4, NULL);\n"
      "INSERT INTO T_CSV VALUES (5, '');\nINSERT INTO T_CSV VALUES (6, 'ação');\nCOMMIT;\n");
  const struct
  {
    const char* sql;
    int registros;        // com o cabeçalho
    const char* conteudo; // nullptr: só conta
  } casos[] = {
      {"SELECT ID, TEXTO FROM T_CSV ORDER BY ID", 7,
       "ID,TEXTO\r\n1,\"a,b\"\r\n2,\"diz \"\"oi\"\"\"\r\n3,\"um\ndois\"\r\n4,\r\n5,\"\"\r\n6,ação\r\n"},
      // Além do que a grade já leu: o resto vem do cursor.
      {"SELECT ID FROM T_EXEC ORDER BY ID", 1501, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    Escrever(QString::fromUtf8(c.sql));
    Tecla(Qt::Key_F9);
    const QString arquivo = Q(pasta_ / "resultado.csv");
    // The next save dialog is preset to answer with this path.
    Dialogos::DefinirProximoArquivo(arquivo);
    W<QAction>("nActionExportarCsv")->trigger();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), c.registros);
    if (c.conteudo) {
      EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(c.conteudo));
    }
    // The message counts data rows only: records minus the header, 6 and 1500. The 1500 exceeds
    // the 200 the grid had fetched.
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("%1 linhas exportadas").arg(c.registros - 1)))
        << Mensagens().toStdString();
  }
}

TEST_F(Executor, ConexaoQueCaiDizOQueHouveEDeixaEntrarDeNovo)
{
  Escrever(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
  Tecla(Qt::Key_F9);
  const std::string conexao = Celula(0, 0).toStdString();
  ASSERT_FALSE(conexao.empty());
  // Deleting the window's own attachment from MON$ATTACHMENTS through banco_ cuts its connection
  // on the server side.
  banco_->Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + conexao + ";\nCOMMIT;\n");

  // The recorded reconnect question is answered yes, and the login form gets the operator's
  // credentials again.
  Dialogos::DefinirProximaResposta(true);
  guia_.Passos({Guia::Entrar(banco_->operador.nome, banco_->operador.senha)});
  Escrever(QStringLiteral("UPDATE T_EXEC SET NOME = 'perdido' WHERE ID = 1"));
  Tecla(Qt::Key_F9);
  EXPECT_TRUE(Mensagens().contains(QStringLiteral("A conexão com o servidor caiu")))
      << Mensagens().toStdString();
  const auto m = Dialogos::MensagensGravadas();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].texto.endsWith(QStringLiteral("Entrar de novo?")));
  // The login form has appeared twice: the login in SetUp and the one after the drop.
  EXPECT_EQ(guia_.dialogos, 2); // a primeira entrada e a de agora
  EXPECT_TRUE(Mensagens().contains(QStringLiteral("Conectado de novo"))) << Mensagens().toStdString();
  EXPECT_FALSE(janela_->windowTitle().contains(Q(banco_->operador.senha)));
  EXPECT_TRUE(QTest::qWaitForWindowActive(janela_.get()));

  Escrever(QStringLiteral("SELECT NOME FROM T_EXEC WHERE ID = 1"));
  Tecla(Qt::Key_F9);
  // Row 1 still reads 'nome 1', so the UPDATE typed after the drop left no committed change.
  EXPECT_EQ(Celula(0, 0), QStringLiteral("nome 1")) << Mensagens().toStdString();
}

TEST_F(Executor, LocalizarComCtrlFEF3)
{
  // The cursor is placed on the first SELECT, so the search starts from the top of the text.
  Escrever(QStringLiteral("SELECT 1 FROM T_EXEC;\nselect 2 FROM T_EXEC;"), QStringLiteral("SELECT"));
  Tecla(Qt::Key_F, Qt::ControlModifier);
  auto* campo = W<QLineEdit>("nEditLocalizar");
  EXPECT_TRUE(campo->isVisible());
  QTest::keyClicks(campo, QStringLiteral("from t_exec"));
  // The search ignores case: "from t_exec" selects "FROM T_EXEC" in the first statement.
  QTest::keyClick(campo, Qt::Key_Return);
  EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("FROM T_EXEC"));
  const int primeiro = Editor()->textCursor().selectionStart();
  // F3 moves to the next match in the second statement, and Shift+F3 returns to the first.
  QTest::keyClick(campo, Qt::Key_F3);
  EXPECT_GT(Editor()->textCursor().selectionStart(), primeiro);
  QTest::keyClick(campo, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Editor()->textCursor().selectionStart(), primeiro);
  QTest::keyClick(campo, Qt::Key_Escape);
  EXPECT_FALSE(campo->isVisible());
}
