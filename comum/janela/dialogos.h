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
  struct DialogoArquivo
  {
    QString inicial;
    QString titulo;
    QStringList filtros;
  };

  // Caixa com botão OK e o título da aplicação.
  static void Mensagem(QWidget* dono, const QString& texto, Icone icone);
  // Pergunta com "Sim" e "Não" (o padrão); true quando a resposta é "Sim".
  static bool Perguntar(QWidget* dono, const QString& texto);
  // Caixa com os botões dados, da esquerda para a direita; devolve o índice do escolhido (com a
  // gravação ligada, a próxima escolha da fila, ou 0).
  static int Dialogo(QWidget* dono, const QString& texto, Icone icone, const QStringList& botoes);
  // A caixa que Mensagem e Dialogo mostram, sem mostrá-la (para capturas de tela).
  static std::unique_ptr<QMessageBox> CriarCaixa(QWidget* dono, const QString& texto, Icone icone,
                                                 const QStringList& botoes);
  // O arquivo escolhido, ou vazio quando o operador cancela. Um nome digitado que não existe (um
  // local remoto, um arquivo que ainda vai ser criado) é aceito como está. filtros: o primeiro vale.
  static QString AbrirArquivo(QWidget* dono, const QString& inicial, const QString& titulo,
                              const QStringList& filtros, const QString& extensaoPadrao);
  // O arquivo a gravar, ou vazio quando o operador cancela; um arquivo que existe é confirmado pelo
  // próprio diálogo antes de ser trocado.
  static QString SalvarArquivo(QWidget* dono, const QString& inicial, const QString& titulo,
                               const QStringList& filtros, const QString& extensaoPadrao);
  // O título definido pelo programa, ou o nome do programa sem extensão.
  static QString TituloAplicacao();
  static void DefinirTitulo(const QString& titulo);

  // Para os testes: com gravação ligada as caixas não aparecem e ficam registradas aqui (uma
  // pergunta também, com o ícone Aviso), o diálogo de arquivo devolve o próximo nome da fila
  // (vazio = cancelar), a pergunta, a próxima resposta da fila (vazia = "Não"), e a caixa de botões,
  // a próxima escolha da fila (vazia = 0).
  static void GravarEmVezDeMostrar(bool ligado);
  static QList<MensagemMostrada> MensagensGravadas();
  static void LimparGravadas();
  static void DefinirProximoArquivo(const QString& nome);
  static void DefinirProximaResposta(bool sim);
  static void DefinirProximaEscolha(int indice);
  static DialogoArquivo UltimoDialogoArquivo();
};
