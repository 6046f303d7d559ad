/*
 * A table model that shows a SQL cursor's results step by step. Mostrar resets the model, takes
 * the cursor and reads a first block into LinhasResultado. The view's canFetchMore and fetchMore
 * then pull further blocks within a time budget, and BuscarTudo drains the rest for export.
 * anunciadas_ counts the rows already announced to views; rowCount and every cell read stay within
 * it. A fetch error drops the cursor but keeps the rows read, stores the message in falha_ and
 * emits falhaAoBuscar.
 */
#include "launcher/janela/modelo_resultado.h"

#include "plataforma/erros.h"

#include <QBrush>
#include <QElapsedTimer>
#include <QFont>
#include <QPalette>
#include <QTimer>

TnModeloResultado::TnModeloResultado(QObject* parent, LimitesLinhas limites)
    : QAbstractTableModel(parent)
    , limites_(limites)
{
}

TnModeloResultado::~TnModeloResultado() = default;

void TnModeloResultado::Mostrar(std::unique_ptr<CursorSql> cursor)
{
  // The reset wraps the swap of cursor and storage, so views never read old rows against the new
  // columns.
  beginResetModel();
  cursor_ = std::move(cursor);
  colunas_ = cursor_->Colunas();
  linhas_ = std::make_unique<LinhasResultado>(colunas_.size(), limites_);
  anunciadas_ = 0;
  falha_.clear();
  endResetModel();
  // The first block is announced as a separate insert after the reset. Errors from this first read
  // reach the caller.
  const std::size_t antes = linhas_->Linhas();
  cursor_->Buscar(*linhas_, kPrimeiroBloco);
  if (linhas_->Linhas() > antes) {
    beginInsertRows(QModelIndex(), 0, static_cast<int>(linhas_->Linhas()) - 1);
    anunciadas_ = static_cast<int>(linhas_->Linhas());
    endInsertRows();
  }
}

void TnModeloResultado::Limpar()
{
  beginResetModel();
  cursor_.reset();
  // Soltar um resultado grande (a janela na memória, o arquivo temporário) leva alguns milissegundos: fica
  // para depois que o próximo aparecer na grade.
  if (linhas_)
    QTimer::singleShot(0, this, [velhas = std::shared_ptr<LinhasResultado>(std::move(linhas_))] {});
  colunas_.clear();
  anunciadas_ = 0;
  falha_.clear();
  endResetModel();
}

void TnModeloResultado::Buscar(std::size_t maximo)
{
  // Does nothing once the cursor has finished or was dropped after a failure.
  if (!linhas_ || !cursor_ || cursor_->Terminado())
    return;
  try {
    cursor_->Buscar(*linhas_, maximo);
  } catch (const ErroSql& e) {
    falha_ = QString::fromStdString(e.what());
    // As linhas já lidas ficam; a leitura não é tentada de novo.
    cursor_.reset();
    emit falhaAoBuscar(falha_, e.ConexaoPerdida());
  } catch (const ErroSistema& e) {
    falha_ = QString::fromStdString(e.what());
    cursor_.reset();
    emit falhaAoBuscar(falha_, false);
  }
  // Also runs after a failure, so rows read before the error still appear.
  const int total = static_cast<int>(linhas_->Linhas());
  if (total > anunciadas_) {
    beginInsertRows(QModelIndex(), anunciadas_, total - 1);
    anunciadas_ = total;
    endInsertRows();
  }
}

void TnModeloResultado::BuscarTudo()
{
  if (!linhas_ || !cursor_)
    return;
  // Aqui os erros sobem para quem pediu tudo (a exportação diz que ficou incompleta).
  while (!cursor_->Terminado()) {
    // Reads ten blocks at a time. Exceptions are not caught here, and rows announced before the
    // error stay in the model.
    cursor_->Buscar(*linhas_, 10 * kBloco);
    const int total = static_cast<int>(linhas_->Linhas());
    if (total > anunciadas_) {
      beginInsertRows(QModelIndex(), anunciadas_, total - 1);
      anunciadas_ = total;
      endInsertRows();
    }
  }
}

bool TnModeloResultado::Completo() const
{
  // Also true after a failure dropped the cursor; Interrupcao then gives the failure message.
  return !cursor_ || cursor_->Terminado();
}

QString TnModeloResultado::Interrupcao() const
{
  if (!falha_.isEmpty())
    return falha_;
  return cursor_ ? QString::fromStdString(cursor_->Interrupcao()) : QString();
}

QString TnModeloResultado::Texto(int linha, int coluna, bool* nulo) const
{
  // Rows are bounded by anunciadas_, not by what storage holds; positions out of range read as
  // null and empty.
  if (!linhas_ || linha < 0 || coluna < 0 || linha >= anunciadas_) {
    if (nulo)
      *nulo = true;
    return {};
  }
  try {
    const LinhasResultado::Celula c =
        linhas_->Ler(static_cast<std::size_t>(linha), static_cast<std::size_t>(coluna));
    if (nulo)
      *nulo = c.nulo;
    return c.nulo ? QString() : QString::fromUtf8(c.texto.data(), static_cast<qsizetype>(c.texto.size()));
  } catch (const ErroSistema& e) {
    if (nulo)
      *nulo = false;
    return QStringLiteral("(não foi possível ler: %1)").arg(QString::fromStdString(e.what()));
  }
}

bool TnModeloResultado::Nulo(int linha, int coluna) const
{
  if (!linhas_ || linha < 0 || coluna < 0 || linha >= anunciadas_)
    return false;
  try {
    return linhas_->Ler(static_cast<std::size_t>(linha), static_cast<std::size_t>(coluna)).nulo;
  } catch (const ErroSistema&) {
    // A failed read is not treated as null, so the error text is not styled as null.
    return false;
  }
}

int TnModeloResultado::rowCount(const QModelIndex& pai) const
{
  // A flat table: any valid parent has no children.
  return pai.isValid() ? 0 : anunciadas_;
}

int TnModeloResultado::columnCount(const QModelIndex& pai) const
{
  return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant TnModeloResultado::data(const QModelIndex& indice, int papel) const
{
  if (!indice.isValid())
    return {};
  const int coluna = indice.column();
  switch (papel) {
  case Qt::DisplayRole: {
    bool nulo = false;
    QString t = Texto(indice.row(), coluna, &nulo);
    if (nulo)
      return QStringLiteral("<null>");
    // Uma linha só na célula: as quebras aparecem como ↵, e um valor longo é cortado.
    const bool longo = t.size() > kCelulaMaxima;
    if (longo)
      t.truncate(kCelulaMaxima);
    t.replace(QLatin1Char('\n'), QStringLiteral("↵")).remove(QLatin1Char('\r'));
    return longo ? t + QStringLiteral("…") : t;
  }
  case Qt::ToolTipRole: {
    bool nulo = false;
    QString t = Texto(indice.row(), coluna, &nulo);
    // A tooltip appears only when the cell display hid something: a value over the cell limit or
    // one with line breaks.
    if (nulo || (t.size() <= kCelulaMaxima && !t.contains(QLatin1Char('\n'))))
      return {};
    // A tooltip longer than kDicaMaxima is cut, and the total character count is added after it.
    if (t.size() > kDicaMaxima)
      t = t.left(kDicaMaxima) +
          QStringLiteral("\n… (%1 caracteres; clique duas vezes para ver o valor inteiro)").arg(t.size());
    return t;
  }
  case Qt::ForegroundRole:
  case Qt::FontRole: {
    // Both roles style only null cells: disabled-colour text and an italic font.
    if (!Nulo(indice.row(), coluna))
      return {};
    if (papel == Qt::ForegroundRole)
      return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    QFont f;
    f.setItalic(true);
    return f;
  }
  case Qt::TextAlignmentRole:
    // Numeric columns align right; an unknown column aligns left.
    return static_cast<std::size_t>(coluna) < colunas_.size() &&
                   colunas_[static_cast<std::size_t>(coluna)].numerica
               ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  default:
    return {};
  }
}

QVariant TnModeloResultado::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
  if (orientacao == Qt::Horizontal && secao >= 0 && static_cast<std::size_t>(secao) < colunas_.size() &&
      (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)) {
    const ColunaResultado& c = colunas_[static_cast<std::size_t>(secao)];
    // The header shows the column name and type on two lines, and the tooltip shows the same.
    return QString::fromStdString(c.nome) + QLatin1Char('\n') + QString::fromStdString(c.tipo);
  }
  return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool TnModeloResultado::canFetchMore(const QModelIndex& pai) const
{
  return !pai.isValid() && cursor_ && !cursor_->Terminado();
}

void TnModeloResultado::fetchMore(const QModelIndex& pai)
{
  if (pai.isValid())
    return;
  QElapsedTimer tempo;
  tempo.start();
  // At least one block is read. Reading continues while the cursor exists, is unfinished and the
  // elapsed time is under kTempoPorBusca. cursor_ is tested first because Buscar drops it on
  // error.
  do
    Buscar(kBloco);
  while (cursor_ && !cursor_->Terminado() && tempo.elapsed() < kTempoPorBusca);
}
