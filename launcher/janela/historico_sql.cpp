/*
 * Keeps one history file per user, named by NomeArquivoHistorico. The constructor counts the
 * entries already in the file so Acrescentar knows when to compact. Normally each command is
 * appended as one line. Once the count passes twice kEntradasHistorico, the file is reread, the
 * new entry is added, and the file is rewritten through QSaveFile with only the most recent
 * entries. Write failures come back in erro, and the entry is returned either way.
 */
#include "launcher/janela/historico_sql.h"

#include "launcher/comandos_sql.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Comandos e resultados podem ter dados do negócio: o arquivo é só do dono.
constexpr QFileDevice::Permissions kSoDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

HistoricoSql::HistoricoSql(const QString& pasta, const QString& usuario)
    : caminho_(QDir(pasta).filePath(QString::fromStdString(NomeArquivoHistorico(usuario.toStdString()))))
{
  // A missing or unreadable file counts as 0 entries.
  entradas_ = Ler().size();
}

QString HistoricoSql::PastaPadrao()
{
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("execomando/historico"));
}

std::vector<EntradaHistorico> HistoricoSql::Ler() const
{
  QFile arquivo(caminho_);
  if (!arquivo.open(QIODevice::ReadOnly))
    return {};
  const QByteArray conteudo = arquivo.readAll();
  return LerHistorico(std::string_view(conteudo.constData(), static_cast<std::size_t>(conteudo.size())));
}

EntradaHistorico HistoricoSql::Acrescentar(const std::string& sql, QString& erro)
{
  EntradaHistorico e{
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
      EsconderSenhas(sql)};
  // Creates the folder on the first write.
  QDir().mkpath(QFileInfo(caminho_).absolutePath());
  // With a limit N, the append that brings the count to 2N+1 triggers the rewrite, which leaves N
  // entries.
  if (++entradas_ > 2 * kEntradasHistorico) {
    std::vector<EntradaHistorico> todas = Ler();
    todas.push_back(e);
    const std::string conteudo = ConteudoHistorico(todas, kEntradasHistorico);
    QSaveFile novo(caminho_);
    if (novo.open(QIODevice::WriteOnly)) {
      // Permissions are set on the temporary file before commit, so the replacement is never
      // readable by others.
      novo.setPermissions(kSoDoDono);
      novo.write(conteudo.data(), static_cast<qint64>(conteudo.size()));
      if (novo.commit()) {
        // If the commit fails, the count stays above the threshold, so the next append tries the
        // rewrite again.
        entradas_ = std::min(todas.size(), kEntradasHistorico);
        return e;
      }
    }
    erro = QStringLiteral("O histórico %1 não pôde ser gravado: %2").arg(caminho_, novo.errorString());
    return e;
  }
  QFile arquivo(caminho_);
  // Criado já só do dono: nem por um instante legível por outros.
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append, kSoDoDono)) {
    erro = QStringLiteral("O histórico %1 não pôde ser gravado: %2").arg(caminho_, arquivo.errorString());
    return e;
  }
  const std::string linha = LinhaHistorico(e);
  // A short write counts as failure, but the count has already been increased.
  if (arquivo.write(linha.data(), static_cast<qint64>(linha.size())) != static_cast<qint64>(linha.size()))
    erro = QStringLiteral("O histórico %1 não pôde ser gravado: %2").arg(caminho_, arquivo.errorString());
  return e;
}
