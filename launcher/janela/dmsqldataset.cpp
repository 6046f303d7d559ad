#include "launcher/janela/dmsqldataset.h"

#include "launcher/janela/dmconexao.h"

#include <QSqlError>
#include <QSqlQueryModel>

QString MensagemFirebird(const QSqlQuery& consulta)
{
  const QSqlError e = consulta.lastError();
  return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

TnDMSQLDataSet::TnDMSQLDataSet(QObject* dono, TnDMConexao& conexao)
    : QObject(dono)
    , conexao_(conexao)
    , modelo_(new QSqlQueryModel(this))
{
  setObjectName(QStringLiteral("nDMSQLDataSet"));
}

TnDMSQLDataSet::~TnDMSQLDataSet()
{
  // O modelo solta a sua consulta antes de a conexão ser fechada.
  modelo_->clear();
}

QSqlDatabase TnDMSQLDataSet::Banco() const
{
  return conexao_.Banco();
}

QSqlQuery TnDMSQLDataSet::Executar(const QString& sql, const QVariantList& parametros) const
{
  QSqlQuery consulta(conexao_.Banco());
  consulta.setForwardOnly(true);
  if (!consulta.prepare(sql))
    throw ErroBanco(MensagemFirebird(consulta).toStdString());
  for (const QVariant& p : parametros)
    consulta.addBindValue(p);
  if (!consulta.exec())
    throw ErroBanco(MensagemFirebird(consulta).toStdString());
  return consulta;
}
