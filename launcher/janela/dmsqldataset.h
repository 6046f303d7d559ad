#pragma once
// O módulo de dados do executor: roda comandos na conexão de quem entrou, sempre com parâmetros
// ligados, e guarda o modelo da grade de resultados.
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <stdexcept>

class QSqlQueryModel;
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

  QSqlDatabase Banco() const;
  QSqlQueryModel* Modelo() const { return modelo_; }
  // Prepara e executa, com os parâmetros ligados na ordem dos "?"; levanta ErroBanco.
  QSqlQuery Executar(const QString& sql, const QVariantList& parametros = {}) const;

private:
  TnDMConexao& conexao_;
  QSqlQueryModel* modelo_;
};

// A mensagem do Firebird de um erro do Qt SQL (a do banco, quando há).
QString MensagemFirebird(const QSqlQuery& consulta);
