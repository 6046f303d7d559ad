// Desenha as imagens do Execomando: o fundo do splash (700 x 467, com alfa: cantos arredondados e
// brilhos translúcidos) e o ícone. Roda na compilação, então a arte pode ser refeita a qualquer hora.
//   desenhar_imagens PASTA   grava PASTA/nFrmSQLSplash.png e PASTA/execomando.png
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// Um cilindro de banco de dados, o motivo do executor.
void Cilindro(QPainter& p, QRectF caixa, const QColor& cor)
{
  // The cap ellipses are 22% of the height. The side path runs down the left, around the lower
  // half of the bottom ellipse, up the right and over the upper half of the top ellipse, closing
  // the body.
  const qreal elipse = caixa.height() * 0.22;
  QPainterPath corpo;
  corpo.moveTo(caixa.left(), caixa.top() + elipse / 2);
  corpo.lineTo(caixa.left(), caixa.bottom() - elipse / 2);
  corpo.arcTo(QRectF(caixa.left(), caixa.bottom() - elipse, caixa.width(), elipse), 180, 180);
  corpo.lineTo(caixa.right(), caixa.top() + elipse / 2);
  corpo.arcTo(QRectF(caixa.left(), caixa.top(), caixa.width(), elipse), 0, 180);
  QLinearGradient brilho(caixa.topLeft(), caixa.topRight());
  brilho.setColorAt(0, cor.darker(140));
  brilho.setColorAt(0.45, cor.lighter(130));
  brilho.setColorAt(1, cor.darker(160));
  p.setPen(Qt::NoPen);
  p.setBrush(brilho);
  p.drawPath(corpo);
  // As faixas entre os discos.
  p.setPen(QPen(QColor(255, 255, 255, 70), 2));
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 2; ++i) {
    // For a 120 x 170 box the cap is 37.4 high, so the two bands sit 44.2 and 88.4 below the top.
    // drawArc angles are in sixteenths of a degree, so each band is the lower half of an ellipse.
    const qreal y = caixa.top() + i * (caixa.height() - elipse) / 3;
    p.drawArc(QRectF(caixa.left(), y, caixa.width(), elipse), 180 * 16, 180 * 16);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(cor.lighter(150));
  p.drawEllipse(QRectF(caixa.left(), caixa.top(), caixa.width(), elipse));
}

QImage Fundo()
{
  QImage img(700, 467, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QPainterPath cartao;
  // The rounded card has 28 px corners; everything outside it stays transparent.
  cartao.addRoundedRect(QRectF(0.5, 0.5, 699, 466), 28, 28);
  QLinearGradient ceu(0, 0, 700, 467);
  ceu.setColorAt(0, QColor(12, 38, 74));
  ceu.setColorAt(0.55, QColor(18, 76, 122));
  ceu.setColorAt(1, QColor(9, 120, 128));
  p.fillPath(cartao, ceu);
  // Clipping to the card keeps the grid, glows, band and cylinders out of the transparent corners.
  p.setClipPath(cartao);

  // Grade discreta de linhas de tabela.
  p.setPen(QPen(QColor(255, 255, 255, 18), 1));
  // Horizontal rules run every 28 px from y 40, and vertical ones every 90 px from x 30 (30, 120,
  // ... 660).
  for (int y = 40; y < 467; y += 28)
    p.drawLine(0, y, 700, y);
  for (int x = 30; x < 700; x += 90)
    p.drawLine(x, 0, x, 467);

  // Brilhos translúcidos.
  const struct
  {
    QPointF centro;
    qreal raio;
    QColor cor;
  } brilhos[] = {
      {{560, 90}, 260, QColor(80, 200, 220, 110)},
      {{120, 420}, 220, QColor(120, 160, 255, 80)},
      {{640, 430}, 150, QColor(255, 200, 120, 60)},
  };
  for (const auto& b : brilhos) {
    QRadialGradient g(b.centro, b.raio);
    g.setColorAt(0, b.cor);
    // Each glow fades to the same colour at zero alpha exactly at the circle's radius, so no edge
    // shows.
    g.setColorAt(1, QColor(b.cor.red(), b.cor.green(), b.cor.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(b.centro, b.raio, b.raio);
  }

  // Faixa diagonal semitransparente.
  QPainterPath faixa;
  // A band runs from the bottom edge (x 380 to 480) up to the right edge (y 150 to 250).
  faixa.moveTo(380, 467);
  faixa.lineTo(700, 150);
  faixa.lineTo(700, 250);
  faixa.lineTo(480, 467);
  faixa.closeSubpath();
  p.fillPath(faixa, QColor(255, 255, 255, 28));

  Cilindro(p, QRectF(520, 175, 120, 170), QColor(40, 170, 190));
  // The smaller cylinder is drawn second, so it overlaps in front of the larger one.
  Cilindro(p, QRectF(455, 255, 86, 120), QColor(70, 130, 210));
  // Clipping is turned off before the border, so the part of the stroke outside the card edge is
  // not cut.
  p.setClipping(false);

  // Borda clara que some nos cantos transparentes.
  p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(cartao);
  return img;
}

QImage Icone()
{
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath fundo;
  fundo.addRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
  QLinearGradient g(0, 0, 64, 64);
  g.setColorAt(0, QColor(12, 38, 74));
  g.setColorAt(1, QColor(9, 120, 128));
  p.fillPath(fundo, g);
  // The 32 px wide cylinder at x 16 is centred horizontally in the 64 px icon.
  Cilindro(p, QRectF(16, 10, 32, 44), QColor(40, 170, 190));
  return img;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "uso: desenhar_imagens PASTA\n");
    return 2;
  }
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  // Saving stops at the first failure: if the splash can't be written, the icon is not attempted
  // and the exit code is 1; a wrong argument count exits with 2.
  if (!Fundo().save(pasta + QStringLiteral("/nFrmSQLSplash.png"), "PNG") ||
      !Icone().save(pasta + QStringLiteral("/execomando.png"), "PNG")) {
    std::fprintf(stderr, "desenhar_imagens: não gravou em %s\n", argv[1]);
    return 1;
  }
  return 0;
}
