/*
 * Runs the -Anonimizar requests from the command line in three stages, and each stage must pass
 * before the next one starts. First every TABELA.COLUNA item is parsed. Then each named column is
 * checked against the live database. Then, inside one transaction, every non-null value is
 * replaced by a keyed HMAC pseudonym. Any rejection or failure is written to `erro` and leaves the
 * database unchanged. The key comes from the environment, or from random bytes valid only for this
 * run.
 */
#include "launcher/janela/nanonimizador.h"

#include "launcher/anonimizacao.h"
#include "launcher/argumentos.h"
#include "launcher/janela/dmdbxdatamodel.h"
#include "launcher/janela/dmsqldataset.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

#include <utility>

const char* const kVariavelChaveAnonimizacao = "EXECOMANDO_CHAVE_ANONIMIZACAO";

namespace {

// This is the length of a pseudonym for BLOB columns, and the longest length any column gets.
constexpr int kTamanhoPseudonimo = 20;

QString Nome(const std::string& s)
{
  return QString::fromStdString(s);
}

// Entre aspas: os nomes já passaram por NomeSqlValido, as aspas só garantem que são nomes.
QString Citado(const std::string& nome)
{
  // A quoted identifier is matched exactly as written, including letter case.
  return QLatin1Char('"') + Nome(nome) + QLatin1Char('"');
}

QByteArray ChaveDaExecucao(std::ostream& saida)
{
  const QByteArray chave = qgetenv(kVariavelChaveAnonimizacao);
  if (!chave.isEmpty())
    return chave;
  // 32 random bytes are filled as eight 32-bit words (32 / 4).
  QByteArray aleatoria(32, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(aleatoria.data()), aleatoria.size() / 4);
  saida << "Sem " << kVariavelChaveAnonimizacao << " no ambiente: os pseudônimos valem só para esta execução."
        << std::endl;
  return aleatoria;
}

// One requested column: the request, the metadata that Recusas fills in once the column passes,
// and the count that Anonimizar returns.
struct Coluna
{
  PedidoAnonimizacao pedido;
  InfoColuna info;
  long alterados = 0;
};

// A mensagem de cada pedido que não pode ser feito; vazio quando todos podem.
std::vector<std::string> Recusas(TnDMSQLDataSet& dados, const TnDMDBXDataModel& modelo,
                                 std::vector<Coluna>& colunas)
{
  // Every request is checked, even after the first failure, so a single run reports all the
  // problems at once.
  std::vector<std::string> recusas;
  for (Coluna& c : colunas) {
    const std::string nome = c.pedido.tabela + "." + c.pedido.coluna;
    try {
      // O próprio Firebird diz que a tabela ou a coluna não existe, e com as palavras dele.
      dados.Executar(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                         .arg(Citado(c.pedido.coluna), Citado(c.pedido.tabela)));
      // The probe query only proves that the name resolves. The metadata then rejects anything
      // that is not a real table, including unknown names, and any column that is not text.
      const auto info = modelo.Coluna(Nome(c.pedido.tabela), Nome(c.pedido.coluna));
      if (!info || !info->tabela)
        recusas.push_back(nome + ": " + c.pedido.tabela + " não é uma tabela.");
      else if (!info->texto)
        recusas.push_back(nome + ": não é uma coluna de texto.");
      else
        c.info = *info;
    } catch (const ErroBanco& e) {
      // The probe's database error explains the rejection in the server's own words.
      recusas.push_back(nome + ": " + e.what());
    }
  }
  return recusas;
}

long Anonimizar(TnDMSQLDataSet& dados, const QByteArray& chave, const Coluna& c)
{
  // Primeiro as chaves de registro e os valores, depois as trocas: a leitura nunca vê o que já mudou.
  QSqlQuery leitura = dados.Executar(QStringLiteral("SELECT CAST(RDB$DB_KEY AS BLOB SUB_TYPE 0), %1 FROM %2 "
                                                    "WHERE %1 IS NOT NULL")
                                         .arg(Citado(c.pedido.coluna), Citado(c.pedido.tabela)));
  // All record keys and values are kept in memory before the first UPDATE runs.
  std::vector<std::pair<QByteArray, QString>> linhas;
  while (leitura.next()) {
    const QVariant v = leitura.value(1);
    // BLOB text arrives as raw bytes and is decoded as UTF-8. Other columns arrive as strings.
    QString valor = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    // O Firebird compara sem os brancos do fim: "Ana" num CHAR(16) e num VARCHAR têm de dar o mesmo
    // pseudônimo, senão a junção entre as duas colunas deixa de bater.
    while (valor.endsWith(QLatin1Char(' ')))
      valor.chop(1);
    linhas.emplace_back(leitura.value(0).toByteArray(), valor);
  }
  // The read is closed before the updates run on the same connection.
  leitura.finish();
  // For a BLOB the column size is replaced by 20. For a VARCHAR(10), 10 is passed, and Pseudonimo
  // keeps 10 hex characters.
  const int tamanho = c.info.blob ? kTamanhoPseudonimo : c.info.tamanho;
  // A chave de registro volta como BLOB: o driver não passa bytes crus num parâmetro de texto.
  const QString sql = QStringLiteral("UPDATE %2 SET %1 = ? WHERE RDB$DB_KEY = "
                                     "CAST(CAST(? AS BLOB SUB_TYPE 0) AS CHAR(8) CHARACTER SET OCTETS)")
                          .arg(Citado(c.pedido.coluna), Citado(c.pedido.tabela));
  long alterados = 0;
  for (const auto& [registro, valor] : linhas) {
    const QString novo = Pseudonimo(chave, valor, tamanho);
    // BLOB columns receive the pseudonym as UTF-8 bytes, and text columns receive it as a string.
    const QVariant parametro = c.info.blob ? QVariant(novo.toUtf8()) : QVariant(novo);
    // The count is the sum of the rows each per-record UPDATE reports, not the number of values
    // read.
    alterados += dados.Executar(sql, {parametro, registro}).numRowsAffected();
  }
  return alterados;
}

} // namespace

QString Pseudonimo(const QByteArray& chave, const QString& valor, int tamanhoColuna)
{
  // The SHA-256 HMAC in hex is 64 characters, so there is always enough to cut from.
  const QByteArray hmac =
      QMessageAuthenticationCode::hash(valor.toUtf8(), chave, QCryptographicHash::Sha256).toHex();
  // A size of 10 gives 10 characters, while 0, a negative size or 60 gives 20. Cutting to the
  // column width keeps the UPDATE from overflowing the column.
  const int tamanho =
      tamanhoColuna > 0 && tamanhoColuna < kTamanhoPseudonimo ? tamanhoColuna : kTamanhoPseudonimo;
  return QString::fromLatin1(hmac.left(tamanho));
}

void ProcessarAnonimizacoesCMD(const std::vector<std::string>& argumentos, TnDMSQLDataSet& dados,
                               const TnDMDBXDataModel& modelo, std::ostream& saida, std::ostream& erro)
{
  // Without -Anonimizar, nothing is printed at all.
  if (!TemChave(argumentos, kChaveAnonimizar))
    return;
  const PedidosAnonimizacao pedidos =
      LerPedidosAnonimizacao(GetCmdLineArg(argumentos, kChaveAnonimizar, kCaracteresChave, kSeparadorValor));
  for (const std::string& r : pedidos.recusados)
    erro << "Anonimização: \"" << r << "\" não é TABELA.COLUNA (letra, depois letras, dígitos, _ ou $)."
         << std::endl;
  if (pedidos.pedidos.empty() && pedidos.recusados.empty())
    erro << "Anonimização: -Anonimizar sem TABELA.COLUNA." << std::endl;
  // A single malformed item cancels the whole request, even when other items were valid.
  if (!pedidos.recusados.empty() || pedidos.pedidos.empty()) {
    erro << "Nada foi anonimizado." << std::endl;
    return;
  }

  std::vector<Coluna> colunas;
  for (const auto& p : pedidos.pedidos)
    colunas.push_back({p, {}, 0});
  // Nothing has been written yet. Recusas only runs queries that return no rows.
  const std::vector<std::string> recusas = Recusas(dados, modelo, colunas);
  for (const std::string& r : recusas)
    erro << "Anonimização de " << r << std::endl;
  if (!recusas.empty()) {
    erro << "Nada foi anonimizado." << std::endl;
    return;
  }

  // The key is read only after every check has passed, so the per-run warning appears only when
  // values will actually change.
  const QByteArray chave = ChaveDaExecucao(saida);
  QSqlDatabase banco = dados.Banco();
  // If the transaction cannot start, nothing is attempted.
  if (!banco.transaction()) {
    erro << "Anonimização: " << banco.lastError().text().toStdString() << "\nNada foi anonimizado."
         << std::endl;
    return;
  }
  try {
    for (Coluna& c : colunas)
      c.alterados = Anonimizar(dados, chave, c);
    // A failed commit is turned into ErroBanco so that the same catch rolls back and reports it.
    if (!banco.commit())
      throw ErroBanco(banco.lastError().databaseText().toStdString());
  } catch (const ErroBanco& e) {
    // After a rollback no column keeps its changes, so no partial count is printed.
    banco.rollback();
    erro << "Anonimização: " << e.what() << "\nNada foi anonimizado." << std::endl;
    return;
  }
  // Counts are printed only after a successful commit.
  for (const Coluna& c : colunas)
    saida << c.pedido.tabela << "." << c.pedido.coluna << ": " << c.alterados << " valores anonimizados."
          << std::endl;
}
