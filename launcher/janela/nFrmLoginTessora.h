#pragma once
// O formulário de login do executor: servidor, banco, usuário e senha. Quem autentica é o servidor
// Firebird; o formulário só colhe os campos e mostra a resposta de cada tentativa.
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TnFrmLoginTessora;
}

struct ParametrosConexao
{
  QString servidor; // host[/porta]; vazio: um arquivo desta máquina
  QString banco;
  QString usuario;
  QString senha;
};

class TnFrmLoginTessora : public QDialog
{
  Q_OBJECT

public:
  // Invocável: o módulo de conexão cria o formulário pela classe que recebe.
  Q_INVOKABLE explicit TnFrmLoginTessora(QWidget* parent = nullptr);
  ~TnFrmLoginTessora() override;

  // Tenta entrar com os campos; devolve vazio no sucesso, senão o motivo a mostrar.
  using Tentativa = std::function<QString(const ParametrosConexao&)>;

  // Os padrões do produto e a linha de aviso (execomando.conf ausente, produto desconhecido...).
  void Preparar(const QString& produto, const ParametrosConexao& padroes, const QString& aviso,
                Tentativa tentativa);
  ParametrosConexao Parametros() const;
  QString Mensagem() const;

private:
  void ButtonEntrarClick();

  std::unique_ptr<Ui::TnFrmLoginTessora> ui;
  Tentativa tentativa_;
};
