/*
 * Loads the Firebird client library once, at construction, and keeps the loader's message if that
 * fails. Sondar opens a direct connection through that API and drops it at once, returning the
 * server's refusal text, or empty on success.
 */
#include "launcher/janela/cliente_firebird.h"

#include "launcher/api_firebird.h"
#include "plataforma/biblioteca.h"

ClienteDoExecutor::ClienteDoExecutor(const QString& biblioteca)
{
  try {
    api_ = std::make_unique<ApiFirebird>(biblioteca.toStdString());
  } catch (const ErroBiblioteca& e) {
    erroCarga_ = QString::fromStdString(e.what());
  }
}

ClienteDoExecutor::~ClienteDoExecutor() = default;

QString ClienteDoExecutor::Sondar(const QByteArray& local, const QByteArray& usuario, const QByteArray& senha,
                                  int segundos)
{
  if (!Carregado())
    return erroCarga_;
  try {
    // The probe connection is destroyed when this block ends, so a successful check leaves nothing
    // open.
    ConexaoDireta prova(*api_, local.toStdString(), usuario.toStdString(), senha.toStdString(), segundos);
  } catch (const ErroSql& e) {
    return QString::fromStdString(e.what());
  }
  return {};
}
