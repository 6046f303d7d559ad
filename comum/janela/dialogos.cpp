/*
 * Shows message boxes, yes/no questions and file dialogs through Qt, or, with recording on, opens
 * no window: each call is appended to a shared list and answered from queues that tests fill
 * beforehand. All state sits in file-level variables shared by every caller; LimparGravadas
 * empties the list and the queues but leaves the recording switch and the last file dialog as they
 * were.
 */
#include "comum/janela/dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString tituloDefinido;
bool gravando = false;
QList<Dialogos::MensagemMostrada> gravadas;
QStringList proximosArquivos;
QList<bool> proximasRespostas;
QList<int> proximasEscolhas;
Dialogos::DialogoArquivo ultimoDialogo;
} // namespace

QString Dialogos::TituloAplicacao()
{
  if (!tituloDefinido.isEmpty())
    return tituloDefinido;
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void Dialogos::DefinirTitulo(const QString& novo)
{
  tituloDefinido = novo;
}

std::unique_ptr<QMessageBox> Dialogos::CriarCaixa(QWidget* dono, const QString& texto, Icone icone,
                                                  const QStringList& botoes)
{
  const QMessageBox::Icon qicone = icone == Icone::Erro    ? QMessageBox::Critical
                                   : icone == Icone::Aviso ? QMessageBox::Warning
                                                           : QMessageBox::NoIcon;
  // With no buttons requested Qt's standard Ok is used; otherwise NoButton leaves the box empty
  // for the custom buttons added below.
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
    // A plain message records an empty button list, the same as a box with the default OK.
    gravadas.append({texto, icone, {}});
    return;
  }
  CriarCaixa(dono, texto, icone, {})->exec();
}

int Dialogos::Dialogo(QWidget* dono, const QString& texto, Icone icone, const QStringList& botoes)
{
  if (gravando) {
    gravadas.append({texto, icone, botoes});
    // takeFirst consumes the choice, so queued indices answer successive dialogs in order.
    return proximasEscolhas.isEmpty() ? 0 : proximasEscolhas.takeFirst();
  }
  const auto caixa = CriarCaixa(dono, texto, icone, botoes);
  caixa->exec();
  // Maps the clicked button back to its index by comparing texts, so duplicate labels resolve to
  // the first; when no button matches, 0 is returned.
  for (int i = 0; i < botoes.size(); ++i)
    if (caixa->clickedButton() && caixa->clickedButton()->text() == botoes[i])
      return i;
  return 0;
}

bool Dialogos::Perguntar(QWidget* dono, const QString& texto)
{
  if (gravando) {
    gravadas.append({texto, Icone::Aviso, {}});
    // Recorded with the Aviso icon; an empty queue answers false, just as choosing No would.
    return !proximasRespostas.isEmpty() && proximasRespostas.takeFirst();
  }
  QMessageBox caixa(QMessageBox::Question, TituloAplicacao(), texto, QMessageBox::Yes | QMessageBox::No,
                    dono);
  // Only the labels change, and the buttons keep their Yes and No roles, so exec still returns
  // QMessageBox::Yes for "Sim".
  caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
  caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
  // No is the default, so pressing Enter does not confirm.
  caixa.setDefaultButton(QMessageBox::No);
  return caixa.exec() == QMessageBox::Yes;
}

QString Dialogos::AbrirArquivo(QWidget* dono, const QString& inicial, const QString& titulo,
                               const QStringList& filtros, const QString& extensaoPadrao)
{
  // Stored before the recording check, so tests can inspect the arguments even though no dialog
  // opens.
  ultimoDialogo = {inicial, titulo, filtros};
  if (gravando)
    return proximosArquivos.isEmpty() ? QString() : proximosArquivos.takeFirst();
  QFileDialog dialogo(dono, titulo);
  dialogo.setNameFilters(filtros);
  dialogo.setFileMode(QFileDialog::AnyFile);
  // The default suffix is appended when the chosen name has none.
  dialogo.setDefaultSuffix(extensaoPadrao);
  dialogo.selectFile(inicial);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
    return {};
  return dialogo.selectedFiles().constFirst();
}

QString Dialogos::SalvarArquivo(QWidget* dono, const QString& inicial, const QString& titulo,
                                const QStringList& filtros, const QString& extensaoPadrao)
{
  ultimoDialogo = {inicial, titulo, filtros};
  if (gravando)
    return proximosArquivos.isEmpty() ? QString() : proximosArquivos.takeFirst();
  QFileDialog dialogo(dono, titulo);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilters(filtros);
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
  proximasEscolhas.clear();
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

void Dialogos::DefinirProximaEscolha(int indice)
{
  proximasEscolhas.append(indice);
}
