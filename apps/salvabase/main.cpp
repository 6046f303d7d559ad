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
  janela.show();
  QApplication::processEvents();
  // Centrada só depois de aparecer: antes disso o estilo ainda não deu aos controles o tamanho deles, e a
  // janela, centrada menor, cresceria para fora da tela.
  if (const QScreen* tela = janela.screen())
    janela.move(tela->availableGeometry().center() - janela.rect().center());
  return app.exec();
}
