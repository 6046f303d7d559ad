/*
 * Specialises the base splash for the SQL executor with its application name, its 700 x 467
 * background image and the business modules list, which is split from one semicolon-separated
 * string.
 */
#include "launcher/janela/nFrmSQLSplash_U.h"

#include "comum/tokens.h"
#include "launcher/janela/dmimage.h"

#include <QLabel>

namespace {
// Os nove módulos da aplicação de negócio, num só texto.
const char* const kModulos =
    "Cadastros;Vendas;Compras;Estoque;Financeiro;Fiscal;Contabilidade;Folha de Pagamento;Relatórios";
} // namespace

TnFrmSQLSplash::TnFrmSQLSplash(QWidget* parent)
    : TnFrmSplashTessora(parent)
{
  setObjectName(QStringLiteral("nFrmSQLSplash"));
  setWindowTitle(QStringLiteral("nFrmSQLSplash"));
  // The label and the window share one fixed size, so the image is never scaled.
  nImageFundo()->setFixedSize(700, 467);
  nImageFundo()->setPixmap(TnDMImage::Imagem(QStringLiteral("nFrmSQLSplash.png")));
  setFixedSize(700, 467);
}

QStringList TnFrmSQLSplash::GetListaSplashItens() const
{
  QStringList itens;
  // Splitting on ";" gives the nine entries in the order they are written.
  for (const std::string& item : SepararTexto(kModulos, ";"))
    itens << QString::fromStdString(item);
  return itens;
}

QString TnFrmSQLSplash::GetAppName() const
{
  return QStringLiteral("EXECUTOR DE COMANDOS SQL");
}
