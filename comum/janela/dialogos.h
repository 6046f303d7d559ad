#pragma once
// A única porta para caixas de mensagem e diálogos de arquivo; os testes a respondem de antemão.
#include "comum/mensagem.h"

#include <QString>
#include <QStringList>

class QWidget;

class Dialogos
{
public:
  struct MensagemMostrada
  {
    QString texto;
    Icone icone;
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
  // O arquivo escolhido, ou vazio quando o operador cancela. Um nome digitado que não existe (um
  // local remoto, um arquivo que ainda vai ser criado) é aceito como está. filtros: o primeiro vale.
  static QString AbrirArquivo(QWidget* dono, const QString& inicial, const QString& titulo,
                              const QStringList& filtros, const QString& extensaoPadrao);
  // Nome do programa sem extensão.
  static QString TituloAplicacao();

  // Para os testes: com gravação ligada as caixas não aparecem e ficam registradas aqui (uma
  // pergunta também, com o ícone Aviso), o diálogo de arquivo devolve o próximo nome da fila
  // (vazio = cancelar) e a pergunta, a próxima resposta da fila (vazia = "Não").
  static void GravarEmVezDeMostrar(bool ligado);
  static QList<MensagemMostrada> MensagensGravadas();
  static void LimparGravadas();
  static void DefinirProximoArquivo(const QString& nome);
  static void DefinirProximaResposta(bool sim);
  static DialogoArquivo UltimoDialogoArquivo();
};
