/*
 * Builds fixture databases on the local Firebird server as SYSDBA, through isql-fb. The
 * constructor creates two databases in a temporary folder and runs the rights script on the first
 * one only. It then creates five users with random passwords and their rows in USUARIO_APLICACAO
 * and DIREITO_USUARIO. Sql runs script text through isql-fb, Consultar reads rows through a Qt
 * QIBASE connection, and the destructor drops the users.
 */
#include "banco_execomando.h"

#include "auxiliares/firebird_teste.h"
#include "plataforma/processo.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <pwd.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace {

// Each single quote is doubled inside the quotes, so O'Neil becomes 'O''Neil'. Names and passwords
// can therefore be put into SQL text.
std::string Literal(const std::string& s)
{
  std::string r = "'";
  for (char c : s)
    r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

std::string SenhaSorteada()
{
  // The generator is seeded once per process. Each call then draws 16 characters for a new
  // password.
  static std::mt19937_64 gerador{std::random_device{}()};
  const char* const letras = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string s;
  for (int i = 0; i < 16; ++i)
    s += letras[gerador() % 56];
  return s;
}

// O servidor roda como o usuário firebird: a pasta do banco tem de ser dele.
void DarAoFirebird(const std::string& caminho)
{
  if (const passwd* fb = ::getpwnam("firebird"))
    if (::chown(caminho.c_str(), fb->pw_uid, fb->pw_gid) != 0) {
      // Sem poder dar a pasta (teste sem root), o servidor que roda como root ainda a usa.
    }
}

// The string starts empty, so an unset ISC_PASSWORD comes back empty. Indisponivel takes that to
// mean the server cannot be used.
std::string SenhaSysdba()
{
  std::string senha;
  LerVariavelAmbiente("ISC_PASSWORD", senha);
  return senha;
}

} // namespace

std::string NoServidor(const std::string& caminho)
{
  return "127.0.0.1/3050:" + caminho;
}

std::string BancoExecomando::Indisponivel()
{
  // The checks run in order and the first one that fails gives the reason. An empty string means
  // every check passed.
  if (ProcurarNoPath("isql-fb").empty())
    return "sem isql-fb (pacote firebird3.0-utils)";
  if (!ServidorNoAr())
    return "sem servidor Firebird em 127.0.0.1:3050 (scripts/servidor-firebird.sh iniciar SENHA)";
  std::string usuario;
  if (SenhaSysdba().empty() || !LerVariavelAmbiente("ISC_USER", usuario) || usuario != "SYSDBA")
    return "sem ISC_USER=SYSDBA e ISC_PASSWORD com a senha do SYSDBA no ambiente";
  return {};
}

BancoExecomando::BancoExecomando()
{
  // Ownership is handed over before the databases are created in the folder.
  DarAoFirebird(pasta_.caminho());
  banco = pasta_ / "aplicacao.fdb";
  bancoSemDireitos = pasta_ / "sem-direitos.fdb";
  for (const std::string& b : {banco, bancoSemDireitos}) {
    // isql-fb runs with no database argument here, so CREATE DATABASE opens the file itself. Any
    // output at all is treated as failure.
    const std::string saida =
        RodarIsql("CREATE DATABASE " + Literal(NoServidor(b)) + " DEFAULT CHARACTER SET UTF8;\n");
    if (!saida.empty())
      throw std::runtime_error("isql-fb não criou " + b + ": " + saida);
  }
  // The rights script runs only on banco. bancoSemDireitos stays without those tables.
  Sql(LerArquivoBinario(SCRIPT_DIREITOS));

  // The process ID in the names keeps users from parallel runs apart on the shared server.
  const std::string prefixo = "EXC" + std::to_string(::getpid()) + "_";
  const struct
  {
    UsuarioTeste* usuario;
    const char* sufixo;
    const char* acesso;
    const char* administrador;
    const char* direito; // valor de dirnExecomando, ou nullptr
  } contas[] = {
      {&administrador, "ADMIN", "TRUE", "TRUE", nullptr},  {&operador, "OPERADOR", "TRUE", "FALSE", "8"},
      {&visitante, "VISITANTE", "TRUE", "FALSE", nullptr}, {&bloqueado, "BLOQUEADO", "FALSE", "TRUE", "8"},
      {&outroValor, "OUTRO", "TRUE", "FALSE", "9"},
  };
  std::string sql;
  // All users are created and committed before any rows refer to them. Each user is recorded in
  // usuarios_ so the destructor can drop it.
  for (const auto& c : contas) {
    *c.usuario = {prefixo + c.sufixo, SenhaSorteada()};
    sql +=
        "CREATE USER " + c.usuario->nome + " PASSWORD " + Literal(c.usuario->senha) + " USING PLUGIN Srp;\n";
    usuarios_.push_back(c.usuario->nome);
  }
  sql += "COMMIT;\n";
  for (const auto& c : contas) {
    // The columns are the user name, then the access flag, then the administrator flag, taken from
    // contas.
    sql += "INSERT INTO USUARIO_APLICACAO VALUES (" + Literal(c.usuario->nome) + ", " + c.acesso + ", " +
           c.administrador + ");\n";
    // Every user also gets dirnRelatorios '8'. This way the only difference between users is their
    // dirnExecomando row.
    sql += "INSERT INTO DIREITO_USUARIO VALUES (" + Literal(c.usuario->nome) + ", 'dirnRelatorios', '8');\n";
    if (c.direito)
      sql += "INSERT INTO DIREITO_USUARIO VALUES (" + Literal(c.usuario->nome) + ", 'dirnExecomando', " +
             Literal(c.direito) + ");\n";
  }
  sql += "COMMIT;\n";
  Sql(sql);
}

BancoExecomando::~BancoExecomando()
{
  std::string sql;
  for (const auto& u : usuarios_)
    sql += "DROP USER " + u + " USING PLUGIN Srp;\n";
  sql += "COMMIT;\n";
  try {
    Sql(sql);
  } catch (const std::exception&) {
    // Um usuário que não pôde ser apagado não pode derrubar os outros testes.
  }
}

// Failure is detected in the text, when isql-fb prints "Statement failed" or an SQLSTATE.
std::string BancoExecomando::Sql(const std::string& sql, const std::string& qual) const
{
  const std::string saida = RodarIsql(sql, {"-ch", "UTF8", NoServidor(qual)});
  if (saida.find("Statement failed") != std::string::npos || saida.find("SQLSTATE") != std::string::npos)
    throw std::runtime_error("isql-fb falhou: " + saida);
  return saida;
}

std::vector<std::vector<QVariant>> BancoExecomando::Consultar(const QString& sql) const
{
  std::vector<std::vector<QVariant>> linhas;
  // The fixed connection name is removed at the end of each call, so the next call can add it
  // again.
  const QString nome = QStringLiteral("teste-sysdba");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    db.setDatabaseName(QString::fromStdString(NoServidor(banco)));
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(QString::fromStdString(SenhaSysdba()));
    // The client character set is UTF8, matching the databases' default.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open())
      throw std::runtime_error("SYSDBA não conectou: " + db.lastError().text().toStdString());
    QSqlQuery q(db);
    if (!q.exec(sql))
      throw std::runtime_error("consulta falhou: " + q.lastError().text().toStdString());
    while (q.next()) {
      std::vector<QVariant> linha;
      for (int i = 0; i < q.record().count(); ++i)
        linha.push_back(q.value(i));
      linhas.push_back(linha);
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return linhas;
}
