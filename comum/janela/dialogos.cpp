#include "comum/janela/dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString titulo;
bool gravando = false;
QList<Dialogos::MensagemMostrada> gravadas;
QStringList proximosArquivos;
} // namespace

QString Dialogos::TituloAplicacao()
{
  if (!titulo.isEmpty())
    return titulo;
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void Dialogos::DefinirTitulo(const QString& novo)
{
  titulo = novo;
}

std::unique_ptr<QMessageBox> Dialogos::CriarCaixa(QWidget* dono, const QString& texto, Icone icone,
                                                  const QStringList& botoes)
{
  const QMessageBox::Icon qicone = icone == Icone::Erro    ? QMessageBox::Critical
                                   : icone == Icone::Aviso ? QMessageBox::Warning
                                                           : QMessageBox::NoIcon;
  auto caixa = std::make_unique<QMessageBox>(
      qicone, TituloAplicacao(), texto, botoes.isEmpty() ? QMessageBox::Ok : QMessageBox::NoButton, dono);
  // Botões com o texto exato pedido ("Ok", não o "OK" do Qt), na ordem dada.
  for (const QString& b : botoes)
    caixa->addButton(b, QMessageBox::AcceptRole);
  return caixa;
}

void Dialogos::Mensagem(QWidget* dono, const QString& texto, Icone icone)
{
  if (gravando) {
    gravadas.append({texto, icone, {}});
    return;
  }
  CriarCaixa(dono, texto, icone, {})->exec();
}

int Dialogos::Dialogo(QWidget* dono, const QString& texto, Icone icone, const QStringList& botoes)
{
  if (gravando) {
    gravadas.append({texto, icone, botoes});
    return 0;
  }
  const auto caixa = CriarCaixa(dono, texto, icone, botoes);
  caixa->exec();
  for (int i = 0; i < botoes.size(); ++i)
    if (caixa->clickedButton() && caixa->clickedButton()->text() == botoes[i])
      return i;
  return 0;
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
