/*
 * Reads the logged-in user's access and administrator flags once, at construction, and looks up
 * single rights on demand; both are keyed by CURRENT_USER. The constructor first checks that both
 * tables exist and, if not, reports the missing ones and leaves the flags false. Database errors
 * go to the error stream instead of propagating.
 */
#include "launcher/janela/dmdireitousuario.h"

#include "launcher/janela/dmsqldataset.h"

#include <QStringList>
#include <QVariant>

const char* const kTabelaUsuarios = "USUARIO_APLICACAO";
const char* const kTabelaDireitos = "DIREITO_USUARIO";

TnDMDireitoUsuario::TnDMDireitoUsuario(QObject* dono, TnDMSQLDataSet& dados, std::ostream& erro)
    : QObject(dono)
    , dados_(dados)
    , erro_(erro)
{
  setObjectName(QStringLiteral("nDMDireitoUsuario"));
  try {
    // The list starts with both names, and each one found in the catalog is removed from it;
    // whatever remains is missing.
    QStringList faltam = {QString::fromUtf8(kTabelaUsuarios), QString::fromUtf8(kTabelaDireitos)};
    QSqlQuery tabelas = dados_.Executar(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN (?, ?)"),
        {faltam[0], faltam[1]});
    while (tabelas.next())
      faltam.removeAll(tabelas.value(0).toString());
    if (!faltam.isEmpty()) {
      erro_ << "O banco não tem as tabelas de direitos do Execomando: "
            << faltam.join(QStringLiteral(", ")).toStdString() << " (crie-as com launcher/direitos.sql)."
            << std::endl;
      return;
    }
    QSqlQuery linha = dados_.Executar(
        QStringLiteral("SELECT ACESSO, ADMINISTRADOR FROM USUARIO_APLICACAO WHERE LOGIN = CURRENT_USER"));
    // Without a row for the user, both flags stay false.
    if (linha.next()) {
      FAcesso = linha.value(0).toBool();
      FAdministrador = linha.value(1).toBool();
    }
  } catch (const ErroBanco& e) {
    erro_ << "Não foi possível ler os direitos: " << e.what() << std::endl;
  }
}

quint16 TnDMDireitoUsuario::PegarDireito(const QString& nome) const
{
  try {
    QSqlQuery q = dados_.Executar(QStringLiteral("SELECT VALOR FROM DIREITO_USUARIO "
                                                 "WHERE LOGIN = CURRENT_USER AND DIREITO = ?"),
                                  {nome});
    if (!q.next())
      return 0;
    const QString valor = q.value(0).toString();
    // Only the first character counts. For example, "8" gives 56, and an empty value gives 0.
    return valor.isEmpty() ? 0 : valor.at(0).unicode();
  } catch (const ErroBanco& e) {
    erro_ << "Não foi possível ler o direito " << nome.toStdString() << ": " << e.what() << std::endl;
    // A read failure gives 0, the same as a right the user lacks.
    return 0;
  }
}
