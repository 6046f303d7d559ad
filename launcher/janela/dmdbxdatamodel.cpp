/*
 * Reads table and column details from the Firebird system catalog through
 * TnDMSQLDataSet::Executar, which throws ErroBanco when a query fails. Coluna joins the relation
 * fields, relations and field definitions to classify one column of one relation, and Tabelas
 * lists the user relations by name.
 */
#include "launcher/janela/dmdbxdatamodel.h"

#include "launcher/janela/dmsqldataset.h"

#include <QVariant>

namespace {
// Tipos do catálogo (RDB$FIELDS.RDB$FIELD_TYPE).
constexpr int kChar = 14;
// Catalog codes for the text and BLOB types that Coluna tests.
constexpr int kVarchar = 37;
constexpr int kBlob = 261;
} // namespace

TnDMDBXDataModel::TnDMDBXDataModel(QObject* dono, TnDMSQLDataSet& dados)
    : QObject(dono)
    , dados_(dados)
{
  setObjectName(QStringLiteral("nDMDBXDataModel"));
}

std::optional<InfoColuna> TnDMDBXDataModel::Coluna(const QString& tabela, const QString& coluna) const
{
  QSqlQuery q =
      dados_.Executar(QStringLiteral("SELECT R.RDB$RELATION_TYPE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
                                     "F.RDB$CHARACTER_LENGTH "
                                     "FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?"),
                      {tabela, coluna});
  if (!q.next())
    return std::nullopt;
  InfoColuna info;
  // Relation type 0 is a persistent table; views and temporary tables have other codes.
  info.tabela = q.value(0).toInt() == 0;
  const int tipo = q.value(1).toInt();
  info.blob = tipo == kBlob;
  // A BLOB counts as text only when its subtype is 1.
  info.texto = tipo == kChar || tipo == kVarchar || (info.blob && q.value(2).toInt() == 1);
  // For example, a VARCHAR(40) gives 40, while a BLOB gives 0 whatever the catalog says.
  info.tamanho = info.blob ? 0 : q.value(3).toInt();
  return info;
}

QStringList TnDMDBXDataModel::Tabelas() const
{
  // TRIM removes the padding of the fixed-width name column. COALESCE treats a null system flag as
  // a user relation.
  QSqlQuery q = dados_.Executar(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                               "ORDER BY RDB$RELATION_NAME"));
  QStringList tabelas;
  while (q.next())
    tabelas << q.value(0).toString();
  return tabelas;
}
