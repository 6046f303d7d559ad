#pragma once
// A única porta para caixas de mensagem e diálogos de arquivo; os testes a respondem de antemão.
#include "comum/mensagem.h"

#include <QString>
#include <QStringList>

#include <memory>

class QMessageBox;
class QWidget;

class Dialogos
{
public:
  struct MensagemMostrada
  {
    QString texto;
    Icone icone;
    QStringList botoes; // vazio: o OK padrão
  };

  // Caixa com botão OK e o título da aplicação.
  static void Mensagem(QWidget* dono, const QString& texto, Icone icone);
  // Caixa com os botões dados, da esquerda para a direita; devolve o índice do escolhido (com a
  // gravação ligada, 0).
  static int Dialogo(QWidget* dono, const QString& texto, Icone icone, const QStringList& botoes);
  // A caixa que Mensagem e Dialogo mostram, sem mostrá-la (para capturas de tela).
  static std::unique_ptr<QMessageBox> CriarCaixa(QWidget* dono, const QString& texto, Icone icone,
                                                 const QStringList& botoes);
  // O arquivo escolhido, ou vazio quando o operador cancela.
  static QString AbrirArquivo(QWidget* dono, const QString& inicial, const QString& dica,
                              const QString& extensaoPadrao);
  // O título definido pelo programa, ou o nome do programa sem extensão.
  static QString TituloAplicacao();
  static void DefinirTitulo(const QString& titulo);

  // Para os testes: com gravação ligada as caixas não aparecem e ficam registradas aqui,
  // e o diálogo de arquivo devolve o próximo nome da fila (vazio = cancelar).
  static void GravarEmVezDeMostrar(bool ligado);
  static QList<MensagemMostrada> MensagensGravadas();
  static void LimparGravadas();
  static void DefinirProximoArquivo(const QString& nome);
};
