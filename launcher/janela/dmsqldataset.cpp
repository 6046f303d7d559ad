/*
 * Gives the executor's modules parameterised queries over the login connection's QSqlDatabase,
 * turning any prepare or exec failure into ErroBanco with Firebird's text. It also builds the
 * operator's SessaoSql on demand, on that connection's native handle, through the loaded client
 * API.
 */
#include "launcher/janela/dmsqldataset.h"

#include "launcher/janela/cliente_firebird.h"
#include "launcher/janela/dmconexao.h"
#include "launcher/sessao_sql.h"

#include <QSqlError>

QString MensagemFirebird(const QSqlQuery& consulta)
{
  const QSqlError e = consulta.lastError();
  return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

TnDMSQLDataSet::TnDMSQLDataSet(QObject* dono, TnDMConexao& conexao)
    : QObject(dono)
    , conexao_(conexao)
{
  setObjectName(QStringLiteral("nDMSQLDataSet"));
}

// A sessão desfaz o que não foi confirmado antes de a conexão fechar.
TnDMSQLDataSet::~TnDMSQLDataSet() = default;

QSqlDatabase TnDMSQLDataSet::Banco() const
{
  return conexao_.Banco();
}

QSqlQuery TnDMSQLDataSet::Executar(const QString& sql, const QVariantList& parametros) const
{
  QSqlQuery consulta(conexao_.Banco());
  // Forward-only lets the driver skip caching rows that were already read.
  consulta.setForwardOnly(true);
  if (!consulta.prepare(sql))
    throw ErroBanco(MensagemFirebird(consulta).toStdString());
  for (const QVariant& p : parametros)
    consulta.addBindValue(p);
  if (!consulta.exec())
    throw ErroBanco(MensagemFirebird(consulta).toStdString());
  return consulta;
}

SessaoSql* TnDMSQLDataSet::Sessao()
{
  // The session is created only when a connection, a loaded library and a nonzero handle all
  // exist; otherwise null is returned and creation is retried on the next call.
  if (!sessao_ && conexao_.Conectado() && conexao_.Cliente() && conexao_.Cliente()->Carregado() &&
      conexao_.Alca() != 0)
    sessao_ = std::make_unique<SessaoSql>(conexao_.Cliente()->Api(), conexao_.Alca());
  return sessao_.get();
}

void TnDMSQLDataSet::DescartarSessao()
{
  // The session is told to abandon its state before it is destroyed.
  if (sessao_)
    sessao_->Abandonar();
  sessao_.reset();
}
