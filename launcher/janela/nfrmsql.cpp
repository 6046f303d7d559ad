/*
 * Main SQL editor window. It splits the editor text into commands, runs them through the session
 * taken from the data set, and shows the results, messages, transaction state and history. Every
 * text offset exchanged with the SQL layer is a UTF-8 byte count, while the editor works in
 * QString positions, so BytesAte and PosicaoDoByte convert between the two. After any action that
 * can change the transaction, AtualizarTransacao must run so the Confirm, Undo and Export actions
 * and the title mark follow the session. When the connection is lost, ConexaoCaiu discards the
 * session and offers to log in again.
 */
#include "launcher/janela/nfrmsql.h"

#include "comum/janela/dialogos.h"
#include "launcher/janela/dmconexao.h"
#include "launcher/janela/dmsqldataset.h"
#include "launcher/janela/historico_sql.h"
#include "launcher/janela/modelo_resultado.h"
#include "launcher/janela/realce_sql.h"
#include "launcher/saida_texto.h"
#include "launcher/sessao_sql.h"
#include "plataforma/erros.h"
#include "ui_nfrmsql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

// Bytes UTF-8 do começo do texto até a posição do editor, e o contrário.
std::size_t BytesAte(const QString& texto, int posicao)
{
  // The text is cut at the editor position and measured in UTF-8. For "ção x" at position 3, the
  // prefix "ção" is 5 bytes, because ç and ã take two bytes each.
  return static_cast<std::size_t>(texto.left(posicao).toUtf8().size());
}
int PosicaoDoByte(const std::string& texto, std::size_t byte)
{
  // A byte offset past the end is clamped to the text size, so the result never points beyond the
  // editor text.
  return static_cast<int>(
      QString::fromUtf8(texto.data(), static_cast<qsizetype>(std::min(byte, texto.size()))).size());
}

QString Segundos(qint64 milissegundos)
{
  // The Brazilian locale uses a decimal comma, so 1234 ms becomes "1,234 s".
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(milissegundos / 1000.0, 'f', 3) +
         QStringLiteral(" s");
}

QString Linhas(qint64 n, const char* uma, const char* varias)
{
  // Only n == 1 takes the singular form. Zero is plural, as in "0 linhas".
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? uma : varias));
}

// A primeira linha do comando, curta, para as mensagens e o histórico.
QString Resumo(const std::string& sql, int maximo = 80)
{
  // Passwords are hidden first. simplified() then turns line breaks and runs of whitespace into
  // single spaces.
  QString s = Q(EsconderSenhas(sql)).simplified();
  if (s.size() > maximo)
    s = s.left(maximo - 1) + QStringLiteral("…");
  return s;
}

} // namespace

TnFrmSQL::TnFrmSQL(const QString& produto, TnDMConexao& conexao, TnDMSQLDataSet& dados, QWidget* parent,
                   const QString& pastaHistorico)
    : QMainWindow(parent)
    , ui(new Ui::TnFrmSQL)
    , produto_(produto)
    , conexao_(conexao)
    , dados_(dados)
    , modelo_(new TnModeloResultado(this))
    , pastaHistorico_(pastaHistorico.isEmpty() ? HistoricoSql::PastaPadrao() : pastaHistorico)
    , status_(new QLabel(this))
{
  ui->setupUi(this);
  const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  ui->nMemoSQL->setFont(fixa);
  // A tab stop is the width of four spaces in the fixed font.
  ui->nMemoSQL->setTabStopDistance(4 * QFontMetricsF(fixa).horizontalAdvance(QLatin1Char(' ')));
  ui->nMemoMensagens->setFont(fixa);
  // The highlighter takes the editor document as its parent, so no pointer is kept for it.
  new RealceSql(ui->nMemoSQL->document());
  ui->nBarraLocalizar->hide();
  // O resultado com mais espaço que o editor; o histórico estreito, ao lado.
  ui->nSplitter->setStretchFactor(0, 2);
  ui->nSplitter->setStretchFactor(1, 3);
  resizeDocks({ui->nDockHistorico}, {260}, Qt::Horizontal);
  status_->setObjectName(QStringLiteral("nLabelStatus"));
  // A stretch factor of 1 lets the status text use the width of the bar.
  ui->nStatusBar->addWidget(status_, 1);

  ui->nGridResultado->setModel(modelo_);
  // Linhas de altura fixa: a grade não mede cada uma das milhares que chegam.
  QHeaderView* vertical = ui->nGridResultado->verticalHeader();
  vertical->setSectionResizeMode(QHeaderView::Fixed);
  // The row height is the font height plus 6 pixels of padding.
  vertical->setDefaultSectionSize(ui->nGridResultado->fontMetrics().height() + 6);
  ui->nGridResultado->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A largura das colunas pelo que está à vista, não por todas as linhas lidas.
  ui->nGridResultado->horizontalHeader()->setResizeContentsPrecision(0);

  // Os atalhos de costume dos editores de SQL.
  ui->nActionExecutar->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                     QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  ui->nActionExecutarScript->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)});
  auto* proximo = new QAction(QStringLiteral("Localizar o próximo"), this);
  proximo->setObjectName(QStringLiteral("nActionLocalizarProximo"));
  proximo->setShortcut(QKeySequence(Qt::Key_F3));
  auto* anterior = new QAction(QStringLiteral("Localizar o anterior"), this);
  anterior->setObjectName(QStringLiteral("nActionLocalizarAnterior"));
  anterior->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  addAction(proximo);
  addAction(anterior);
  // With WidgetWithChildrenShortcut, Escape closes the find bar only while focus is inside it, so
  // Escape in the editor does nothing here.
  auto* fecharLocalizar = new QShortcut(QKeySequence(Qt::Key_Escape), ui->nBarraLocalizar);
  fecharLocalizar->setContext(Qt::WidgetWithChildrenShortcut);

  connect(ui->nActionExecutar, &QAction::triggered, this, &TnFrmSQL::nActionExecutarTriggered);
  connect(ui->nActionExecutarScript, &QAction::triggered, this, &TnFrmSQL::nActionExecutarScriptTriggered);
  connect(ui->nActionConfirmar, &QAction::triggered, this, &TnFrmSQL::nActionConfirmarTriggered);
  connect(ui->nActionDesfazer, &QAction::triggered, this, &TnFrmSQL::nActionDesfazerTriggered);
  connect(ui->nActionExportarCsv, &QAction::triggered, this, &TnFrmSQL::nActionExportarCsvTriggered);
  connect(ui->nActionLocalizar, &QAction::triggered, this, &TnFrmSQL::nActionLocalizarTriggered);
  // Next and previous share Localizar and differ only in direction.
  connect(proximo, &QAction::triggered, this, [this] { Localizar(false); });
  connect(anterior, &QAction::triggered, this, [this] { Localizar(true); });
  connect(ui->nEditLocalizar, &QLineEdit::returnPressed, this, [this] { Localizar(false); });
  connect(ui->nButtonProximo, &QPushButton::clicked, this, [this] { Localizar(false); });
  connect(ui->nButtonAnterior, &QPushButton::clicked, this, [this] { Localizar(true); });
  const auto FecharLocalizar = [this] {
    ui->nBarraLocalizar->hide();
    // O resultado com mais espaço que o editor; o histórico estreito, ao lado.
    ui->nSplitter->setStretchFactor(0, 2);
    ui->nSplitter->setStretchFactor(1, 3);
    resizeDocks({ui->nDockHistorico}, {260}, Qt::Horizontal);
    ui->nMemoSQL->setFocus();
  };
  connect(ui->nButtonFecharLocalizar, &QPushButton::clicked, this, FecharLocalizar);
  connect(fecharLocalizar, &QShortcut::activated, this, FecharLocalizar);
  connect(ui->nListaHistorico, &QListWidget::itemActivated, this, &TnFrmSQL::nListaHistoricoItemActivated);
  connect(ui->nGridResultado, &QTableView::doubleClicked, this, &TnFrmSQL::nGridResultadoDoubleClicked);
  // Each block of rows that scrolling adds refreshes the row count in the status bar.
  connect(modelo_, &QAbstractItemModel::rowsInserted, this, &TnFrmSQL::AtualizarStatus);
  // A failure while scrolling only reaches the window through this signal, because fetchMore
  // cannot throw into the view.
  connect(modelo_, &TnModeloResultado::falhaAoBuscar, this, [this](const QString& mensagem, bool caiu) {
    Mensagem(QStringLiteral("A leitura do resultado parou:\n") + mensagem);
    ui->nAbasResultado->setCurrentWidget(ui->AbaMensagens);
    if (caiu)
      ConexaoCaiu(mensagem);
    AtualizarStatus();
  });

  // The title, history, actions and status are all filled before the first command, so the window
  // reflects the open connection from the start.
  AtualizarTitulo();
  CarregarHistorico();
  AtualizarTransacao();
  resumo_ = QStringLiteral("Conectado a %1 como %2").arg(conexao_.Local(), conexao_.Usuario());
  AtualizarStatus();
  ui->nMemoSQL->setFocus();
}

TnFrmSQL::~TnFrmSQL() = default;

void TnFrmSQL::CarregarScript(const QString& texto)
{
  // setPlainText also resets the editor's undo history.
  ui->nMemoSQL->setPlainText(texto);
}

void TnFrmSQL::AtualizarTitulo()
{
  // Produto, usuário e banco: com várias janelas abertas, cada uma diz onde está; [*] marca alterações.
  QString titulo =
      QStringLiteral("Executor de Comandos SQL - %1 em %2[*]").arg(conexao_.Usuario(), conexao_.Local());
  if (!produto_.isEmpty())
    titulo = produto_ + QStringLiteral(" - ") + titulo;
  setWindowTitle(titulo);
}

void TnFrmSQL::Mensagem(const QString& texto)
{
  const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  ui->nMemoMensagens->appendPlainText(QStringLiteral("[%1] %2").arg(hora, texto));
}

SessaoSql* TnFrmSQL::Sessao()
{
  // A session is used only while the connection reports itself as connected.
  if (SessaoSql* s = conexao_.Conectado() ? dados_.Sessao() : nullptr)
    return s;
  if (Dialogos::Perguntar(this, QStringLiteral("Sem conexão com o servidor. Entrar de novo?")))
    Reentrar();
  // After a failed or declined login this returns nullptr again, and every caller must then stop.
  return conexao_.Conectado() ? dados_.Sessao() : nullptr;
}

void TnFrmSQL::ConexaoCaiu(const QString& mensagem)
{
  // The session is discarded before AtualizarTransacao, so the Confirm and Undo actions are
  // disabled while the question is open.
  dados_.DescartarSessao();
  Mensagem(QStringLiteral("A conexão com o servidor caiu: o que não foi confirmado se perdeu."));
  AtualizarTransacao();
  if (Dialogos::Perguntar(this,
                          QStringLiteral("A conexão com o servidor caiu:\n%1\n\nO que não foi confirmado "
                                         "se perdeu. Entrar de novo?")
                              .arg(mensagem)))
    Reentrar();
}

void TnFrmSQL::Reentrar()
{
  // The result is cleared before the session is discarded, so no cursor from the old session stays
  // in the grid.
  modelo_->Limpar();
  dados_.DescartarSessao();
  if (conexao_.Reentrar()) {
    Mensagem(QStringLiteral("Conectado de novo a %1 como %2.").arg(conexao_.Local(), conexao_.Usuario()));
    AtualizarTitulo();
    // The history is reloaded because it is kept per server user, and the new login may use a
    // different one.
    CarregarHistorico();
  } else {
    Mensagem(QStringLiteral("Sem conexão: execute de novo para entrar."));
  }
  // O formulário de entrada não tem dono: o foco volta ao executor quando ele fecha.
  activateWindow();
  raise();
  AtualizarTransacao();
  AtualizarStatus();
}

void TnFrmSQL::AtualizarTransacao()
{
  SessaoSql* s = conexao_.Conectado() ? dados_.Sessao() : nullptr;
  // Confirm, Undo and the title's [*] mark follow only the session's pending changes. Export
  // depends on the result alone.
  const bool pendentes = s && s->AlteracoesPendentes();
  ui->nActionConfirmar->setEnabled(pendentes);
  ui->nActionDesfazer->setEnabled(pendentes);
  ui->nActionExportarCsv->setEnabled(modelo_->TemResultado());
  setWindowModified(pendentes);
  AtualizarStatus();
}

void TnFrmSQL::AtualizarStatus()
{
  QStringList partes{resumo_};
  if (modelo_->TemResultado()) {
    QString linhas = Linhas(modelo_->rowCount(), "linha", "linhas");
    // While more rows can still be fetched, the status says so. Otherwise any interruption is
    // shown by the first line of its message only.
    if (modelo_->canFetchMore(QModelIndex()))
      linhas += QStringLiteral(" (mais ao rolar)");
    else if (!modelo_->Interrupcao().isEmpty())
      linhas += QStringLiteral(" (a leitura parou: %1)")
                    .arg(modelo_->Interrupcao().section(QLatin1Char('\n'), 0, 0));
    partes << linhas;
  }
  SessaoSql* s = conexao_.Conectado() ? dados_.Sessao() : nullptr;
  if (s && s->AlteracoesPendentes())
    partes << QStringLiteral("alterações não confirmadas");
  status_->setText(partes.join(QStringLiteral(" · ")));
}

void TnFrmSQL::nActionExecutarTriggered()
{
  const QString texto = ui->nMemoSQL->toPlainText();
  const std::string utf8 = texto.toStdString();
  const QTextCursor cursor = ui->nMemoSQL->textCursor();
  std::vector<ComandoSql> comandos;
  // A selection runs every command inside it. Without a selection, only the command under the
  // cursor runs.
  if (cursor.hasSelection()) {
    // A seleção, dividida com o terminador que vale onde ela começa (dentro de um SET TERM, o dele).
    const std::size_t inicio = BytesAte(texto, cursor.selectionStart());
    const std::size_t fim = BytesAte(texto, cursor.selectionEnd());
    comandos =
        SepararComandos(std::string_view(utf8).substr(inicio, fim - inicio), TerminadorEm(utf8, inicio))
            .comandos;
    // Offsets are moved back to the whole text, so line numbers and error positions refer to the
    // editor. A command at byte 5 of a selection that starts at byte 120 becomes byte 125.
    for (ComandoSql& c : comandos) {
      c.inicio += inicio;
      c.fim += inicio;
    }
  } else {
    const ScriptSql script = SepararComandos(utf8);
    const int i = ComandoNaPosicao(script, BytesAte(texto, cursor.position()));
    // A negative index means no command at the cursor. The empty list then makes Rodar report that
    // there is nothing to run.
    if (i >= 0)
      comandos.push_back(script.comandos[static_cast<std::size_t>(i)]);
  }
  Rodar(utf8, comandos);
}

void TnFrmSQL::nActionExecutarScriptTriggered()
{
  const std::string utf8 = ui->nMemoSQL->toPlainText().toStdString();
  // Running the script always splits the whole text and ignores any selection.
  Rodar(utf8, SepararComandos(utf8).comandos);
}

void TnFrmSQL::Rodar(const std::string& texto, const std::vector<ComandoSql>& comandos)
{
  if (comandos.empty()) {
    resumo_ = QStringLiteral("Nada a executar.");
    AtualizarStatus();
    return;
  }
  // Without a session, Rodar returns silently, because Sessao has already asked about logging in
  // again.
  SessaoSql* sessao = Sessao();
  if (!sessao)
    return;
  // Sem repintar a janela agora: o cursor de espera basta, e a grade aparece logo.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The old result is dropped before the first command, so a failed run never shows a stale grid.
  modelo_->Limpar();
  QElapsedTimer relogio;
  relogio.start();
  std::size_t feitos = 0;
  const std::size_t total = comandos.size();
  try {
    // Só leituras até aqui: uma transação nova, que vê o que os outros confirmaram.
    sessao->Renovar();
  } catch (const ErroSql&) {
    // Se nem isso funciona, o primeiro comando dirá por quê.
  }
  for (std::size_t i = 0; i < total; ++i) {
    const ComandoSql& c = comandos[i];
    // Each command enters the history before it runs, so commands that fail are recorded too.
    AcrescentarAoHistorico(c.texto);
    const QString rotulo =
        total > 1 ? QStringLiteral("Comando %1 de %2 (linha %3)")
                        .arg(i + 1)
                        .arg(total)
                        .arg(LinhaEColuna(texto, c.inicio).linha)
                  : QStringLiteral("Comando (linha %1)").arg(LinhaEColuna(texto, c.inicio).linha);
    QElapsedTimer tempo;
    tempo.start();
    try {
      // Each result cursor replaces the grid. In a script, the last SELECT that succeeded is the
      // one left on screen.
      ResultadoComando r = sessao->Executar(c.texto);
      QString o;
      if (r.cursor) {
        modelo_->Mostrar(std::move(r.cursor));
        // Columns are sized to their contents, then capped at 400 pixels so one long value cannot
        // push the others off screen.
        ui->nGridResultado->resizeColumnsToContents();
        QHeaderView* h = ui->nGridResultado->horizontalHeader();
        for (int col = 0; col < modelo_->columnCount(); ++col)
          h->resizeSection(col, std::min(h->sectionSize(col), 400));
        ui->nGridResultado->scrollToTop();
        ui->nAbasResultado->setCurrentWidget(ui->AbaResultado);
        o = Linhas(modelo_->rowCount(), "linha lida", "linhas lidas") +
            (modelo_->canFetchMore(QModelIndex()) ? QStringLiteral(", mais ao rolar") : QString());
      } else {
        switch (r.tipo) {
        case TipoComando::Alteracao:
          o = Linhas(r.linhasAfetadas, "linha afetada", "linhas afetadas");
          break;
        case TipoComando::Confirmacao:
          o = QStringLiteral("transação confirmada");
          break;
        case TipoComando::Desfazimento:
          o = QStringLiteral("transação desfeita");
          break;
        case TipoComando::Transacao:
          o = QStringLiteral("transação iniciada");
          break;
        default:
          o = QStringLiteral("executado");
          break;
        }
      }
      Mensagem(QStringLiteral("%1: %2 (%3)  %4").arg(rotulo, o, Segundos(tempo.elapsed()), Resumo(c.texto)));
      // feitos counts only the commands that completed.
      ++feitos;
    } catch (const ErroSql& e) {
      // The wait cursor is restored before ErroNoComando, which may open a question dialog.
      QApplication::restoreOverrideCursor();
      resumo_ = QStringLiteral("Erro no comando %1 de %2 · %3")
                    .arg(i + 1)
                    .arg(total)
                    .arg(Segundos(relogio.elapsed()));
      // The run stops at the failing command. Commands that ran before it stay in the open
      // transaction.
      ErroNoComando(texto, c, i + 1, total, e);
      AtualizarTransacao();
      return;
    } catch (const ErroSistema& e) {
      Mensagem(QStringLiteral("%1: %2").arg(rotulo, Q(e.what())));
      // A system error, for example from the disk behind the result, is logged, ends the loop and
      // falls through to the normal summary.
      break;
    }
  }
  QApplication::restoreOverrideCursor();
  // The summary reports completed commands out of the total, for example "2 de 5 comandos".
  resumo_ = QStringLiteral("%1 · %2").arg(
      total > 1 ? QStringLiteral("%1 de %2 comandos").arg(feitos).arg(total) : QStringLiteral("1 comando"),
      Segundos(relogio.elapsed()));
  AtualizarTransacao();
}

void TnFrmSQL::ErroNoComando(const std::string& texto, const ComandoSql& comando, std::size_t numero,
                             std::size_t total, const ErroSql& erro)
{
  const PosicaoSql dentro = erro.Posicao();
  // The error position inside the command is mapped to a byte in the whole script, then to a line
  // and column.
  const std::size_t posicao = PosicaoNoScript(comando, texto, dentro);
  const PosicaoSql onde = LinhaEColuna(texto, posicao);
  QString cabecalho = total > 1 ? QStringLiteral("Erro no comando %1 de %2").arg(numero).arg(total)
                                : QStringLiteral("Erro no comando");
  // A line greater than 0 means the server gave a position, so the column is shown. Otherwise only
  // the line where the command begins is shown.
  cabecalho += dentro.linha > 0 ? QStringLiteral(" (linha %1, coluna %2)").arg(onde.linha).arg(onde.coluna)
                                : QStringLiteral(" (linha %1)").arg(onde.linha);
  QString detalhes;
  if (erro.CodigoSql() != 0)
    detalhes += QStringLiteral("\nCódigo SQL: %1").arg(erro.CodigoSql());
  if (!erro.EstadoSql().empty())
    detalhes += QStringLiteral(" · SQLSTATE: %1").arg(Q(erro.EstadoSql()));
  Mensagem(cabecalho + QStringLiteral(":\n") + Q(erro.what()) + detalhes);
  SessaoSql* s = dados_.Sessao();
  // Pending changes are mentioned only when the connection is still alive. A lost connection has
  // already lost them.
  if (!erro.ConexaoPerdida() && s && s->AlteracoesPendentes())
    Mensagem(QStringLiteral("O que veio antes continua na transação: confirme ou desfaça."));
  ui->nAbasResultado->setCurrentWidget(ui->AbaMensagens);
  // O texto fica como estava; o cursor vai para onde o Firebird apontou (ou para o começo do comando).
  QTextCursor cursor = ui->nMemoSQL->textCursor();
  // The byte offset is converted back to an editor position before the cursor moves.
  cursor.setPosition(PosicaoDoByte(texto, posicao));
  ui->nMemoSQL->setTextCursor(cursor);
  ui->nMemoSQL->ensureCursorVisible();
  ui->nMemoSQL->setFocus();
  // The lost-connection question comes last, after the message and the cursor are already in
  // place.
  if (erro.ConexaoPerdida())
    ConexaoCaiu(Q(erro.what()));
}

void TnFrmSQL::nActionConfirmarTriggered()
{
  SessaoSql* s = conexao_.Conectado() ? dados_.Sessao() : nullptr;
  // Without a live connection there is nothing to confirm, and no question is asked.
  if (!s)
    return;
  try {
    s->Confirmar();
    Mensagem(QStringLiteral("Transação confirmada."));
  } catch (const ErroSql& e) {
    Mensagem(QStringLiteral("Não foi possível confirmar:\n") + Q(e.what()));
    ui->nAbasResultado->setCurrentWidget(ui->AbaMensagens);
    // A failed commit on a lost connection goes through the same discard-and-relogin path as a
    // failed command.
    if (e.ConexaoPerdida())
      ConexaoCaiu(Q(e.what()));
  }
  AtualizarTransacao();
}

void TnFrmSQL::nActionDesfazerTriggered()
{
  SessaoSql* s = conexao_.Conectado() ? dados_.Sessao() : nullptr;
  // Without a live connection there is nothing to undo, and no question is asked.
  if (!s)
    return;
  try {
    s->Desfazer();
    Mensagem(QStringLiteral("Transação desfeita."));
  } catch (const ErroSql& e) {
    Mensagem(QStringLiteral("Não foi possível desfazer:\n") + Q(e.what()));
    ui->nAbasResultado->setCurrentWidget(ui->AbaMensagens);
    if (e.ConexaoPerdida())
      ConexaoCaiu(Q(e.what()));
  }
  // The state is refreshed whether or not the rollback worked, so the actions match the session.
  AtualizarTransacao();
}

void TnFrmSQL::nActionExportarCsvTriggered()
{
  if (!modelo_->TemResultado())
    return;
  // An empty name means the user cancelled the save dialog.
  const QString arquivo = Dialogos::SalvarArquivo(
      this, QStringLiteral("resultado.csv"), QStringLiteral("Exportar o resultado"),
      {QStringLiteral("CSV (*.csv)"), QStringLiteral("Todos os arquivos (*)")}, QStringLiteral("csv"));
  if (arquivo.isEmpty())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString aviso;
  try {
    // All remaining rows are read first. A failure here does not stop the export: its message
    // becomes the warning, and what was read is written.
    modelo_->BuscarTudo();
  } catch (const ErroSql& e) {
    aviso = Q(e.what());
  } catch (const ErroSistema& e) {
    aviso = Q(e.what());
  }
  if (aviso.isEmpty())
    aviso = modelo_->Interrupcao();
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
  // export never leaves a partial CSV at that path.
  QSaveFile saida(arquivo);
  bool ok = saida.open(QIODevice::WriteOnly);
  LinhasResultado* linhas = modelo_->Linhas();
  const auto& colunas = modelo_->Colunas();
  std::string bloco;
  for (std::size_t c = 0; c < colunas.size(); ++c) {
    if (c > 0)
      bloco += ',';
    // The header row uses the column names and is never marked as null.
    AcrescentarCampoCsv(bloco, false, colunas[c].nome);
  }
  bloco += kFimRegistroCsv;
  try {
    // If the file cannot be opened, ok is false from the start and no row is processed.
    for (std::size_t l = 0; ok && l < linhas->Linhas(); ++l) {
      for (std::size_t c = 0; c < colunas.size(); ++c) {
        if (c > 0)
          bloco += ',';
        const LinhasResultado::Celula v = linhas->Ler(l, c);
        // Cells are read back from LinhasResultado, which keeps its rows in memory and on disk. A
        // disk error there arrives as ErroSistema.
        AcrescentarCampoCsv(bloco, v.nulo, v.texto);
      }
      bloco += kFimRegistroCsv;
      // The buffer is flushed at 1 MiB (1 << 20 = 1048576 bytes), so memory use does not grow with
      // the result. A short write stops the loop.
      if (bloco.size() >= (1u << 20)) {
        ok =
            saida.write(bloco.data(), static_cast<qint64>(bloco.size())) == static_cast<qint64>(bloco.size());
        bloco.clear();
      }
    }
  } catch (const ErroSistema& e) {
    ok = false;
    aviso = Q(e.what());
  }
  ok =
      ok && saida.write(bloco.data(), static_cast<qint64>(bloco.size())) == static_cast<qint64>(bloco.size());
  ok = ok && saida.commit();
  QApplication::restoreOverrideCursor();
  if (!ok) {
    Mensagem(QStringLiteral("O CSV não foi gravado em %1: %2")
                 .arg(arquivo, aviso.isEmpty() ? saida.errorString() : aviso));
  } else {
    Mensagem(QStringLiteral("%1 exportadas para %2.")
                 .arg(Linhas(static_cast<qint64>(linhas->Linhas()), "linha", "linhas"), arquivo));
    // A successful file can still be incomplete, and the warning tells the user why.
    if (!aviso.isEmpty())
      Mensagem(QStringLiteral("O resultado ficou incompleto: %1").arg(aviso));
  }
  ui->nAbasResultado->setCurrentWidget(ui->AbaMensagens);
  AtualizarStatus();
}

void TnFrmSQL::nActionLocalizarTriggered()
{
  const QString selecao = ui->nMemoSQL->textCursor().selectedText();
  // A multi-line selection contains U+2029, which a single-line find field cannot hold, so it is
  // not copied.
  if (!selecao.isEmpty() && !selecao.contains(QChar::ParagraphSeparator))
    ui->nEditLocalizar->setText(selecao);
  ui->nBarraLocalizar->show();
  ui->nEditLocalizar->selectAll();
  ui->nEditLocalizar->setFocus();
}

void TnFrmSQL::Localizar(bool paraTras)
{
  const QString procurado = ui->nEditLocalizar->text();
  if (procurado.isEmpty()) {
    // An empty search term just opens the find bar.
    nActionLocalizarTriggered();
    return;
  }
  QTextDocument::FindFlags opcoes;
  if (paraTras)
    opcoes |= QTextDocument::FindBackward;
  if (ui->nCheckCaixa->isChecked())
    opcoes |= QTextDocument::FindCaseSensitively;
  if (ui->nMemoSQL->find(procurado, opcoes))
    return;
  // No fim (ou no começo), recomeça do outro lado.
  const QTextCursor antes = ui->nMemoSQL->textCursor();
  ui->nMemoSQL->moveCursor(paraTras ? QTextCursor::End : QTextCursor::Start);
  if (!ui->nMemoSQL->find(procurado, opcoes)) {
    // When the wrapped search also fails, the cursor goes back to where it was, and the message
    // stays for 5 seconds.
    ui->nMemoSQL->setTextCursor(antes);
    ui->nStatusBar->showMessage(QStringLiteral("Não encontrado: %1").arg(procurado), 5000);
  }
}

void TnFrmSQL::CarregarHistorico()
{
  // The history file is chosen by folder and server user, so each user sees only their own
  // history.
  historico_ = std::make_unique<HistoricoSql>(pastaHistorico_, conexao_.UsuarioServidor());
  ui->nListaHistorico->clear();
  const std::vector<EntradaHistorico> entradas = historico_->Ler();
  // The entries are walked in reverse, so the newest appears at the top, the same order that
  // AcrescentarAoHistorico keeps by inserting at row 0.
  for (auto it = entradas.rbegin(); it != entradas.rend(); ++it) {
    auto* item =
        new QListWidgetItem(QStringLiteral("%1  %2").arg(Q(it->quando).mid(11), Resumo(it->sql, 60)));
    item->setToolTip(Q(it->quando) + QLatin1Char('\n') + Q(it->sql).left(2000));
    // The full SQL is kept in UserRole. The visible text is only a summary.
    item->setData(Qt::UserRole, Q(it->sql));
    ui->nListaHistorico->addItem(item);
  }
}

void TnFrmSQL::AcrescentarAoHistorico(const std::string& sql)
{
  QString erro;
  // The entry is still returned and shown when writing it fails.
  const EntradaHistorico e = historico_->Acrescentar(sql, erro);
  // A failure to write the history is reported only once for each window.
  if (!erro.isEmpty() && !avisouHistorico_) {
    avisouHistorico_ = true;
    Mensagem(erro);
  }
  auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(Q(e.quando).mid(11), Resumo(e.sql, 60)));
  item->setToolTip(Q(e.quando) + QLatin1Char('\n') + Q(e.sql).left(2000));
  item->setData(Qt::UserRole, Q(e.sql));
  ui->nListaHistorico->insertItem(0, item);
  // The list is trimmed from the bottom, removing the oldest entries, so it never holds more than
  // kEntradasHistorico items.
  while (ui->nListaHistorico->count() > static_cast<int>(kEntradasHistorico))
    delete ui->nListaHistorico->takeItem(ui->nListaHistorico->count() - 1);
}

void TnFrmSQL::nListaHistoricoItemActivated(QListWidgetItem* item)
{
  // Troca o texto do editor num passo só: Ctrl+Z traz o anterior de volta.
  QTextCursor cursor(ui->nMemoSQL->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(item->data(Qt::UserRole).toString());
  ui->nMemoSQL->setTextCursor(cursor);
  ui->nMemoSQL->setFocus();
}

void TnFrmSQL::nGridResultadoDoubleClicked(const QModelIndex& indice)
{
  // The viewer is created on first use and then reused. It is a child of the window and is found
  // again by its object name.
  if (!visor_) {
    visor_ = new QDialog(this);
    visor_->setObjectName(QStringLiteral("nVisorValor"));
    auto* texto = new QPlainTextEdit(visor_);
    texto->setObjectName(QStringLiteral("nMemoValor"));
    texto->setReadOnly(true);
    texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(visor_);
    layout->addWidget(texto);
    visor_->resize(640, 400);
  }
  bool nulo = false;
  const QString valor = modelo_->Texto(indice.row(), indice.column(), &nulo);
  const auto& coluna = modelo_->Colunas()[static_cast<std::size_t>(indice.column())];
  visor_->setWindowTitle(QStringLiteral("%1, linha %2").arg(Q(coluna.nome)).arg(indice.row() + 1));
  visor_->findChild<QPlainTextEdit*>(QStringLiteral("nMemoValor"))
      ->setPlainText(nulo ? QStringLiteral("<null>") : valor);
  // The viewer is not modal, so the grid stays usable while it is open.
  visor_->show();
  visor_->raise();
}

void TnFrmSQL::closeEvent(QCloseEvent* evento)
{
  SessaoSql* s = conexao_.Conectado() ? dados_.Sessao() : nullptr;
  if (s && s->AlteracoesPendentes()) {
    const int escolha = Dialogos::Dialogo(
        this, QStringLiteral("Há alterações não confirmadas nesta transação.\nConfirmar antes de fechar?"),
        Icone::Aviso, {QStringLiteral("Confirmar"), QStringLiteral("Desfazer"), QStringLiteral("Cancelar")});
    // Button index 0 is Confirm and 1 is Undo. Cancel, or closing the question, keeps the window
    // open.
    if (escolha != 0 && escolha != 1) {
      evento->ignore();
      return;
    }
    try {
      if (escolha == 0)
        s->Confirmar();
      else
        s->Desfazer();
    } catch (const ErroSql& e) {
      Mensagem((escolha == 0 ? QStringLiteral("Não foi possível confirmar:\n")
                             : QStringLiteral("Não foi possível desfazer:\n")) +
               Q(e.what()));
      // Uma confirmação que falhou com a conexão viva: a janela fica, e nada se perde.
      if (escolha == 0 && !e.ConexaoPerdida()) {
        Dialogos::Mensagem(this, QStringLiteral("Não foi possível confirmar:\n") + Q(e.what()), Icone::Erro);
        AtualizarTransacao();
        evento->ignore();
        return;
      }
    }
  } else if (s && s->TransacaoAberta()) {
    // Só leituras: terminar com COMMIT, como o EXIT do isql, não perde nada de um procedimento que grave.
    try {
      // A read-only transaction is ended with a commit rather than left open.
      s->Confirmar();
    } catch (const ErroSql&) {
      // Nada a perder: não havia alteração conhecida.
    }
  }
  // The viewer is closed along with the window because it belongs to it.
  if (visor_)
    visor_->close();
  modelo_->Limpar();
  QMainWindow::closeEvent(evento);
  // fechado is emitted only when the close was accepted, never when it was cancelled.
  if (evento->isAccepted())
    emit fechado();
}
