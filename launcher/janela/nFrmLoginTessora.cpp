/*
 * Login dialog that only gathers the connection fields and hands them to a caller-supplied attempt
 * function. Preparar must run before the dialog is shown: it fills the defaults, the warning line
 * and the attempt. Each click on Entrar calls that function synchronously, clears the password,
 * and either accepts the dialog when the function returns an empty string or shows the returned
 * text and stays open for another try.
 */
#include "launcher/janela/nFrmLoginTessora.h"

#include "ui_nFrmLoginTessora.h"

#include <QApplication>
#include <QPushButton>

TnFrmLoginTessora::TnFrmLoginTessora(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::TnFrmLoginTessora)
{
  ui->setupUi(this);
  connect(ui->ButtonEntrar, &QPushButton::clicked, this, &TnFrmLoginTessora::ButtonEntrarClick);
}

TnFrmLoginTessora::~TnFrmLoginTessora() = default;

void TnFrmLoginTessora::Preparar(const QString& produto, const ParametrosConexao& padroes,
                                 const QString& aviso, Tentativa tentativa)
{
  // With an empty product name the title is just "Entrar" and the product label is hidden.
  setWindowTitle(produto.isEmpty() ? QStringLiteral("Entrar") : QStringLiteral("Entrar - ") + produto);
  ui->LabelProduto->setText(produto);
  ui->LabelProduto->setVisible(!produto.isEmpty());
  ui->nEditServidor->setText(padroes.servidor);
  ui->nEditBanco->setText(padroes.banco);
  ui->nEditUsuario->setText(padroes.usuario);
  // The password is never pre-filled, even when the defaults carry one.
  ui->nEditSenha->clear();
  ui->LabelMensagem->setText(aviso);
  ui->LabelMensagem->setVisible(!aviso.isEmpty());
  tentativa_ = std::move(tentativa);
  // O cursor vai para o primeiro campo que falta preencher.
  QLineEdit* const campos[] = {ui->nEditBanco, ui->nEditUsuario, ui->nEditSenha};
  // The server field is left out because empty is a valid value for it. With the database filled
  // and the user empty, focus goes to the user field. If all three are filled, focus stays where
  // it was.
  for (QLineEdit* c : campos) {
    if (c->text().isEmpty()) {
      c->setFocus();
      break;
    }
  }
}

ParametrosConexao TnFrmLoginTessora::Parametros() const
{
  // Spaces are trimmed from every field except the password, where they may be part of the secret.
  return {ui->nEditServidor->text().trimmed(), ui->nEditBanco->text().trimmed(),
          ui->nEditUsuario->text().trimmed(), ui->nEditSenha->text()};
}

QString TnFrmLoginTessora::Mensagem() const
{
  return ui->LabelMensagem->text();
}

void TnFrmLoginTessora::ButtonEntrarClick()
{
  ui->LabelMensagem->setText(QStringLiteral("Entrando..."));
  ui->LabelMensagem->setVisible(true);
  // A tentativa bloqueia até o servidor responder: o aviso é pintado antes.
  ui->LabelMensagem->repaint();
  ui->ButtonEntrar->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // With no attempt set, the result is empty, so the dialog accepts as if the login had worked.
  const QString erro = tentativa_ ? tentativa_(Parametros()) : QString();
  QApplication::restoreOverrideCursor();
  ui->ButtonEntrar->setEnabled(true);
  // A senha não fica no campo depois da tentativa, certa ou errada.
  ui->nEditSenha->clear();
  if (erro.isEmpty()) {
    ui->LabelMensagem->clear();
    accept();
    return;
  }
  ui->LabelMensagem->setText(erro);
  // After a failure the password is empty again, so focus goes to it for the retry.
  ui->nEditSenha->setFocus();
}
