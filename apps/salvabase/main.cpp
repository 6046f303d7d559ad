#include "comum/janela/traducao.h"
#include "wizard/janela/nfrmSalvabase.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  CarregarTraducoesQt(app);
  TnFrmVisual1 janela(app.arguments().mid(1));
  janela.resize(janela.sizeHint().expandedTo(QSize(396, 299)));
  if (const QScreen* tela = janela.screen())
    janela.move(tela->availableGeometry().center() - janela.rect().center());
  janela.show();
  return app.exec();
}
