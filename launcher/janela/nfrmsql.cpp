#include "launcher/janela/nfrmsql.h"

#include "launcher/janela/dmconexao.h"
#include "launcher/janela/dmsqldataset.h"
#include "ui_nfrmsql.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QSqlQueryModel>

TnFrmSQL::TnFrmSQL(const QString& produto, TnDMConexao& conexao, TnDMSQLDataSet& dados, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::TnFrmSQL)
{
  ui->setupUi(this);
  ui->nMemoSQL->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ui->nGridResultado->setModel(dados.Modelo());
  // Produto, usuário e banco: com várias janelas abertas, cada uma diz onde está.
  QString titulo =
      QStringLiteral("Executor de Comandos SQL - %1 em %2").arg(conexao.Usuario(), conexao.Local());
  if (!produto.isEmpty())
    titulo = produto + QStringLiteral(" - ") + titulo;
  setWindowTitle(titulo);
  ui->nStatusBar->showMessage(
      QStringLiteral("Conectado a %1 como %2").arg(conexao.Local(), conexao.Usuario()));
}

TnFrmSQL::~TnFrmSQL() = default;

void TnFrmSQL::closeEvent(QCloseEvent* evento)
{
  QMainWindow::closeEvent(evento);
  if (evento->isAccepted())
    emit fechado();
}
