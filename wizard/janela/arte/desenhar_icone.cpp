// Desenha o ícone do Salvabase: uma boia salva-vidas sobre um quadrado azul de cantos redondos.
// Roda na compilação, então a arte pode ser refeita a qualquer hora.
//   desenhar_icone ARQUIVO.png
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "uso: desenhar_icone ARQUIVO.png\n");
    return 2;
  }
  constexpr int kLado = 256;
  QImage img(kLado, kLado, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QPainterPath fundo;
  fundo.addRoundedRect(QRectF(8, 8, kLado - 16, kLado - 16), 44, 44);
  QLinearGradient mar(0, 0, 0, kLado);
  mar.setColorAt(0, QColor(30, 110, 170));
  mar.setColorAt(1, QColor(10, 50, 95));
  p.fillPath(fundo, mar);

  // A boia: um anel em oito gomos, vermelhos e brancos alternados, com a borda escura.
  const QRectF anel(40, 40, kLado - 80, kLado - 80);
  const QRectF furo = anel.adjusted(50, 50, -50, -50);
  for (int gomo = 0; gomo < 8; ++gomo) {
    QPainterPath fatia;
    fatia.arcMoveTo(anel, gomo * 45.0);
    fatia.arcTo(anel, gomo * 45.0, 45.0);
    fatia.arcTo(furo, gomo * 45.0 + 45.0, -45.0);
    fatia.closeSubpath();
    p.fillPath(fatia, gomo % 2 == 0 ? QColor(214, 40, 40) : QColor(250, 250, 250));
  }
  p.setPen(QPen(QColor(60, 20, 20, 180), 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(anel);
  p.drawEllipse(furo);

  // A corda em volta, pontilhada.
  p.setPen(QPen(QColor(240, 220, 170), 4, Qt::DashLine, Qt::RoundCap));
  p.drawEllipse(anel.adjusted(-12, -12, 12, 12));
  p.end();
  return img.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
