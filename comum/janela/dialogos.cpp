#include "comum/janela/dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
bool gravando = false;
QList<Dialogos::MensagemMostrada> gravadas;
QStringList proximosArquivos;
} // namespace

QString Dialogos::TituloAplicacao()
{
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void Dialogos::Mensagem(QWidget* dono, const QString& texto, Icone icone)
{
  if (gravando) {
    gravadas.append({texto, icone});
    return;
  }
  const QMessageBox::Icon qicone = icone == Icone::Erro    ? QMessageBox::Critical
                                   : icone == Icone::Aviso ? QMessageBox::Warning
                                                           : QMessageBox::NoIcon;
  QMessageBox caixa(qicone, TituloAplicacao(), texto, QMessageBox::Ok, dono);
  caixa.exec();
}

QString Dialogos::AbrirArquivo(QWidget* dono, const QString& inicial, const QString& dica,
                               const QString& extensaoPadrao)
{
  if (gravando)
    return proximosArquivos.isEmpty() ? QString() : proximosArquivos.takeFirst();
  QFileDialog dialogo(dono, dica, QString(), dica + QStringLiteral(" (") + dica + QStringLiteral(")"));
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setDefaultSuffix(extensaoPadrao);
  dialogo.selectFile(inicial);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
    return {};
  return dialogo.selectedFiles().constFirst();
}

void Dialogos::GravarEmVezDeMostrar(bool ligado)
{
  gravando = ligado;
}

QList<Dialogos::MensagemMostrada> Dialogos::MensagensGravadas()
{
  return gravadas;
}

void Dialogos::LimparGravadas()
{
  gravadas.clear();
  proximosArquivos.clear();
}

void Dialogos::DefinirProximoArquivo(const QString& nome)
{
  proximosArquivos.append(nome);
}
