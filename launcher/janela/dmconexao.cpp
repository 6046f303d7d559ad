/*
 * Opens the application's Firebird connection and registers it in Qt's connection list under a
 * name unique to each instance. In automatic runs the user and password come from ISC_USER and
 * ISC_PASSWORD; otherwise a login form calls Conectar once per attempt. Conectar checks the fields
 * and, for a remote server, runs a TCP probe and a probe through the client library with the
 * product's timeout before opening the QIBASE connection. On success it records the user, the
 * location and the last parameters. Alca exposes the driver's native handle so the Firebird API
 * can share the connection, and Reentrar shows the form again after a drop.
 */
#include "launcher/janela/dmconexao.h"

#include "launcher/janela/cliente_firebird.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Used whenever the server string carries no valid port.
constexpr quint16 kPortaFirebird = 3050;

// host e porta de "host[/porta]" ("[::1]/3050" para IPv6).
void SepararServidor(const QString& servidor, QString& host, quint16& porta)
{
  host = servidor;
  porta = kPortaFirebird;
  // The last slash splits off the port. For example, "srv/3051" gives host "srv" and port 3051,
  // and "[::1]/3050" gives "[::1]", which the bracket step below turns into "::1". With a bad port
  // such as "srv/abc", the host is still cut to "srv" and the port stays 3050.
  const qsizetype barra = servidor.lastIndexOf(QLatin1Char('/'));
  if (barra >= 0) {
    bool ok = false;
    const uint p = servidor.mid(barra + 1).toUInt(&ok);
    if (ok && p > 0 && p < 65536)
      porta = static_cast<quint16>(p);
    host = servidor.left(barra);
  }
  // Brackets are stripped only when the host both starts and ends with one.
  if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
    host = host.mid(1, host.size() - 2);
}

// O cliente do Firebird espera a conexão TCP sem limite (um servidor que descarta os pacotes prende
// a entrada por minutos): antes dele, uma conexão de prova com o tempo do produto.
QString ProvarServidor(const QString& servidor, int segundos)
{
  QString host;
  quint16 porta = kPortaFirebird;
  SepararServidor(servidor, host, porta);
  QTcpSocket prova;
  prova.connectToHost(host, porta);
  // Only a timeout counts as failure here. A completed connection, or any other socket error,
  // returns empty. For example, segundos 10 waits 10000 ms.
  if (prova.waitForConnected(segundos * 1000) || prova.error() != QAbstractSocket::SocketTimeoutError)
    return {}; // recusada ou nome desconhecido: o Firebird dirá com as suas palavras
  return QStringLiteral("O servidor %1 não respondeu em %2 s.").arg(servidor).arg(segundos);
}

// Shared by every instance. The atomic pre-increment gives each one its own connection name, so
// the second instance gets "execomando-2".
std::atomic<int> conexoes{0};

} // namespace

QString LocalFirebird(const QString& servidor, const QString& banco)
{
  // For example, servidor "srv/3051" and banco "/dados/a.fdb" give "srv/3051:/dados/a.fdb"; with
  // an empty servidor the result is just "/dados/a.fdb".
  return servidor.isEmpty() ? banco : servidor + QLatin1Char(':') + banco;
}

TnDMConexao::TnDMConexao(QObject* dono, const QMetaObject& classeLogin, const ContextoConexao& contexto)
    : QObject(dono)
    , contexto_(contexto)
    , classeLogin_(classeLogin)
    , nomeConexao_(QStringLiteral("execomando-%1").arg(++conexoes))
{
  setObjectName(QStringLiteral("nDMConexao"));
  // In automatic mode no form is ever shown; a failure is only written to the error stream.
  if (contexto_.automatico) {
    EntrarPeloAmbiente();
  } else {
    ParametrosConexao padroes = contexto_.padroes;
    // ISC_USER fills the user only when the product's defaults have none.
    if (padroes.usuario.isEmpty())
      padroes.usuario = qEnvironmentVariable("ISC_USER");
    EntrarPeloFormulario(classeLogin_, padroes, contexto_.aviso);
  }
}

TnDMConexao::~TnDMConexao()
{
  // The name is removed only if it was registered, and the connection is closed first so no open
  // handle is left behind the removal.
  if (QSqlDatabase::contains(nomeConexao_)) {
    QSqlDatabase::database(nomeConexao_, false).close();
    QSqlDatabase::removeDatabase(nomeConexao_);
  }
}

bool TnDMConexao::Conectado() const
{
  return QSqlDatabase::contains(nomeConexao_) && QSqlDatabase::database(nomeConexao_, false).isOpen();
}

QSqlDatabase TnDMConexao::Banco() const
{
  return QSqlDatabase::database(nomeConexao_, false);
}

std::uintptr_t TnDMConexao::Alca() const
{
  if (!Conectado())
    return 0;
  // O driver QIBASE entrega a sua isc_db_handle: a API do Firebird fala na mesma conexão.
  const QVariant alca = Banco().driver()->handle();
  // The handle's size is read from its meta type: values that are invalid, empty or wider than a
  // pointer give 0 rather than a truncated copy.
  const auto tamanho = static_cast<std::size_t>(alca.metaType().sizeOf());
  if (!alca.isValid() || tamanho == 0 || tamanho > sizeof(std::uintptr_t))
    return 0;
  std::uintptr_t r = 0;
  std::memcpy(&r, alca.constData(), tamanho);
  return r;
}

QString TnDMConexao::Conectar(const ParametrosConexao& p)
{
  if (p.banco.isEmpty())
    return QStringLiteral("Informe o banco de dados.");
  if (p.usuario.isEmpty())
    return QStringLiteral("Informe o usuário.");
  // A local file path has no network to wait on, so both probes run only when a server is given.
  if (!p.servidor.isEmpty()) {
    const QString semResposta = ProvarServidor(p.servidor, contexto_.tempoConexao);
    if (!semResposta.isEmpty())
      return semResposta;
  }
  const QString local = LocalFirebird(p.servidor, p.banco);
  // A prova pelo cliente traz a mensagem do Firebird dentro do tempo, mesmo de um servidor mudo; um
  // arquivo local não tem rede a esperar.
  if (contexto_.cliente && !p.servidor.isEmpty()) {
    const QString recusa = contexto_.cliente->Sondar(local.toLocal8Bit(), p.usuario.toLocal8Bit(),
                                                     p.senha.toLocal8Bit(), contexto_.tempoConexao);
    if (!recusa.isEmpty())
      return recusa;
  }
  // The form may call Conectar many times. Later attempts reuse the registration made by the first
  // one instead of adding the same name again.
  QSqlDatabase banco = QSqlDatabase::contains(nomeConexao_)
                           ? QSqlDatabase::database(nomeConexao_, false)
                           : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao_);
  banco.setDatabaseName(local);
  banco.setUserName(p.usuario);
  banco.setPassword(p.senha);
  // Asks the server for UTF8 so Qt receives text in that character set.
  banco.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  const bool aberto = banco.open();
  // O Qt guardaria a senha para reabrir; a conexão aberta não precisa mais dela.
  banco.setPassword(QString());
  if (!aberto)
    return banco.lastError().databaseText().isEmpty() ? banco.lastError().text()
                                                      : banco.lastError().databaseText();
  usuario_ = p.usuario;
  local_ = local;
  // Keeps the server, database and user for Reentrar; the password slot is left empty.
  ultimos_ = {p.servidor, p.banco, p.usuario, {}};
  QSqlQuery quem(banco);
  // If the query fails or returns no row, the name typed in the form is used instead.
  usuarioServidor_ = quem.exec(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")) && quem.next()
                         ? quem.value(0).toString().trimmed()
                         : p.usuario;
  return {};
}

bool TnDMConexao::Reentrar()
{
  // Automatic runs return false at once, without showing a form.
  if (contexto_.automatico)
    return false;
  // Closing what is left lets Conectar reuse the same registered name.
  if (QSqlDatabase::contains(nomeConexao_))
    QSqlDatabase::database(nomeConexao_, false).close();
  EntrarPeloFormulario(classeLogin_, ultimos_,
                       QStringLiteral("A conexão com o servidor caiu: entre de novo para continuar."));
  return Conectado();
}

void TnDMConexao::EntrarPeloFormulario(const QMetaObject& classeLogin, const ParametrosConexao& padroes,
                                       const QString& aviso)
{
  // newInstance needs an invokable constructor. The unique_ptr deletes the form once exec returns.
  // A class that is not a TnFrmLoginTessora leaves the module without a connection.
  std::unique_ptr<QObject> objeto(classeLogin.newInstance());
  auto* login = qobject_cast<TnFrmLoginTessora*>(objeto.get());
  if (!login)
    return;
  login->Preparar(contexto_.produto, padroes, aviso,
                  [this](const ParametrosConexao& p) { return Conectar(p); });
  login->raise();
  login->exec();
}

void TnDMConexao::EntrarPeloAmbiente()
{
  ParametrosConexao p = contexto_.padroes;
  // Unlike the form path, the environment always overrides the user from the defaults.
  p.usuario = qEnvironmentVariable("ISC_USER");
  p.senha = qEnvironmentVariable("ISC_PASSWORD");
  QString erro;
  if (p.usuario.isEmpty() || p.senha.isEmpty())
    erro = QStringLiteral("Execução automática sem ISC_USER e ISC_PASSWORD no ambiente.");
  else
    erro = Conectar(p);
  // The error is written only when an error stream was given.
  if (!erro.isEmpty() && contexto_.erro)
    *contexto_.erro << "Não foi possível entrar: " << erro.toStdString() << std::endl;
}
