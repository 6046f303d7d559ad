#include "comum/janela/dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
bool gravando = false;
QList<Dialogos::MensagemMostrada> gravadas;
QStringList proximosArquivos;
QList<bool> proximasRespostas;
Dialogos::DialogoArquivo ultimoDialogo;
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

bool Dialogos::Perguntar(QWidget* dono, const QString& texto)
{
  if (gravando) {
    gravadas.append({texto, Icone::Aviso});
    return !proximasRespostas.isEmpty() && proximasRespostas.takeFirst();
  }
  QMessageBox caixa(QMessageBox::Question, TituloAplicacao(), texto, QMessageBox::Yes | QMessageBox::No,
                    dono);
  caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
  caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
  caixa.setDefaultButton(QMessageBox::No);
  return caixa.exec() == QMessageBox::Yes;
}

QString Dialogos::AbrirArquivo(QWidget* dono, const QString& inicial, const QString& titulo,
                               const QStringList& filtros, const QString& extensaoPadrao)
{
  ultimoDialogo = {inicial, titulo, filtros};
  if (gravando)
    return proximosArquivos.isEmpty() ? QString() : proximosArquivos.takeFirst();
  QFileDialog dialogo(dono, titulo);
  dialogo.setNameFilters(filtros);
  dialogo.setFileMode(QFileDialog::AnyFile);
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
  proximasRespostas.clear();
}

void Dialogos::DefinirProximoArquivo(const QString& nome)
{
  proximosArquivos.append(nome);
}

Dialogos::DialogoArquivo Dialogos::UltimoDialogoArquivo()
{
  return ultimoDialogo;
}

void Dialogos::DefinirProximaResposta(bool sim)
{
  proximasRespostas.append(sim);
}
