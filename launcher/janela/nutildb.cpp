/*
 * Checks the two things a Firebird connection needs: that Qt SQL offers the named driver and that
 * the client library loaded. Each missing one adds a line naming its package, and an empty result
 * means nothing is missing.
 */
#include "launcher/janela/nutildb.h"

#include "launcher/janela/cliente_firebird.h"

#include <QSqlDatabase>
#include <QStringList>

const char* const kDriverFirebird = "QIBASE";

QString FaltasParaOFirebird(const QString& driver, const ClienteDoExecutor& cliente)
{
  QStringList faltas;
  if (!QSqlDatabase::isDriverAvailable(driver))
    faltas << QStringLiteral("O driver %1 do Qt SQL não está instalado (no Debian: apt-get install "
                             "libqt6sql6-ibase).")
                  .arg(driver);
  if (!cliente.Carregado())
    faltas << QStringLiteral("A biblioteca cliente do Firebird não carrega: %1 (no Debian: apt-get install "
                             "libfbclient2).")
                  .arg(cliente.ErroCarga());
  return faltas.join(QLatin1Char('\n'));
}
