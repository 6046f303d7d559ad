#pragma once
// O módulo de dados do executor: a sessão em que os comandos do operador rodam (na API do Firebird,
// sobre a conexão de quem entrou) e, para os módulos do próprio executor, comandos com parâmetros
// ligados pelo Qt SQL.
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <memory>
#include <stdexcept>

class SessaoSql;
class TnDMConexao;

// Um comando que o Firebird recusou; what() é a mensagem dele.
class ErroBanco : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

class TnDMSQLDataSet : public QObject
{
  Q_OBJECT

public:
  TnDMSQLDataSet(QObject* dono, TnDMConexao& conexao);
  ~TnDMSQLDataSet() override;

  TnDMConexao& Conexao() const { return conexao_; }
  QSqlDatabase Banco() const;
  // Prepara e executa, com os parâmetros ligados na ordem dos "?"; levanta ErroBanco.
  QSqlQuery Executar(const QString& sql, const QVariantList& parametros = {}) const;

  // A sessão do operador na conexão aberta, criada na primeira vez; nula sem conexão ou sem a biblioteca
  // cliente.
  SessaoSql* Sessao();
  // A conexão caiu ou vai ser trocada: a sessão é esquecida (a próxima é criada na conexão nova).
  void DescartarSessao();

private:
  TnDMConexao& conexao_;
  std::unique_ptr<SessaoSql> sessao_;
};

// A mensagem do Firebird de um erro do Qt SQL (a do banco, quando há).
QString MensagemFirebird(const QSqlQuery& consulta);
