// O splash do executor: a figura (700 x 467, RGBA de 8 bits), o nome, os nove módulos e o fechamento
// quando a janela principal aparece.
#include "launcher/janela/cliente_firebird.h"
#include "launcher/janela/dmimage.h"
#include "launcher/janela/nFrmSQLSplash_U.h"
#include "launcher/janela/nutildb.h"
#include "plataforma/instalacao.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QtEndian>

TEST(Splash, FiguraPng700x467ComAlfa)
{
  // Read from the Qt resource system, so the figure must be compiled into the test binary.
  QFile arquivo(QStringLiteral(":/launcher/nFrmSQLSplash.png"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QByteArray png = arquivo.readAll();
  // Assinatura, e o IHDR: largura, altura, bits por canal, tipo de cor 6 (RGB com alfa).
  ASSERT_GE(png.size(), 33);
  // The first eight bytes must be the PNG signature; bytes 12 to 15 name the first chunk, which
  // the PNG format requires to be IHDR.
  EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
  // IHDR fields are big-endian; the width sits at offset 16, after 8 signature bytes, 4 of chunk
  // length and 4 of chunk type, and the height follows at 20.
  EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 16), 700u);
  EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 20), 467u);
  // Offset 24 is the bit depth and 25 the colour type; both values are small enough to read
  // through a plain char.
  EXPECT_EQ(static_cast<int>(png[24]), 8);
  EXPECT_EQ(static_cast<int>(png[25]), 6);

  const QImage figura = QImage::fromData(png, "PNG");
  ASSERT_FALSE(figura.isNull());
  EXPECT_TRUE(figura.hasAlphaChannel());
  // Cantos transparentes, meio opaco, e a borda arredondada com alfa intermediário.
  EXPECT_EQ(qAlpha(figura.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(figura.pixel(699, 466)), 0);
  EXPECT_EQ(qAlpha(figura.pixel(350, 233)), 255);
  // Counts top-left pixels whose alpha lies strictly between 0 and 255; any such pixel shows the
  // rounded corner is smoothed rather than cut.
  int intermediarios = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y)
      intermediarios += qAlpha(figura.pixel(x, y)) > 0 && qAlpha(figura.pixel(x, y)) < 255;
  EXPECT_GT(intermediarios, 0);
}

TEST(Splash, NomeModulosProdutoEFechaQuandoAJanelaPrincipalAparece)
{
  TnFrmSQLSplash splash;
  EXPECT_EQ(splash.GetAppName(), QStringLiteral("EXECUTOR DE COMANDOS SQL"));
  const QStringList itens = splash.GetListaSplashItens();
  EXPECT_EQ(itens.size(), 9);
  EXPECT_EQ(itens.join(QLatin1Char(';')), QStringLiteral("Cadastros;Vendas;Compras;Estoque;Financeiro;Fiscal;"
                                                         "Contabilidade;Folha de Pagamento;Relatórios"));
  EXPECT_EQ(splash.size(), QSize(700, 467));
  EXPECT_EQ(splash.objectName(), QStringLiteral("nFrmSQLSplash"));

  // The product is set before show(), and the label text is then checked against it.
  splash.DefinirProduto(QStringLiteral("Tessora Varejo"));
  splash.show();
  EXPECT_EQ(splash.TextoAppName(), splash.GetAppName());
  EXPECT_EQ(splash.TextoProduto(), QStringLiteral("Tessora Varejo"));
  for (const QString& item : itens)
    EXPECT_TRUE(splash.TextoItens().contains(item)) << item.toStdString();

  // Um diálogo ou outra janela qualquer não o fecha; a principal, sim.
  QWidget outra;
  outra.show();
  EXPECT_TRUE(splash.isVisible());
  QMainWindow principal;
  // The splash is expected hidden as soon as the main window's show() returns, with no event loop
  // run in between.
  principal.show();
  EXPECT_FALSE(splash.isVisible());
}

TEST(Motor, DriverEBibliotecaClienteOuOQueFalta)
{
  ClienteDoExecutor real(QString::fromUtf8(kBibliotecaCliente));
  // Skips instead of failing on machines without the QIBASE Qt driver or the Firebird client
  // library.
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")) || !real.Carregado())
    GTEST_SKIP() << "sem o driver QIBASE (libqt6sql6-ibase) ou sem libfbclient2";
  EXPECT_EQ(FaltasParaOFirebird(QStringLiteral("QIBASE"), real), QString());

  // With an unknown driver name, the message must name that driver and the package to install.
  const QString semDriver = FaltasParaOFirebird(QStringLiteral("QNAOEXISTE"), real);
  EXPECT_TRUE(semDriver.contains(QStringLiteral("QNAOEXISTE"))) << semDriver.toStdString();
  EXPECT_TRUE(semDriver.contains(QStringLiteral("libqt6sql6-ibase"))) << semDriver.toStdString();

  ClienteDoExecutor ausente(QStringLiteral("libfbclient-que-nao-existe.so.9"));
  EXPECT_FALSE(ausente.Carregado());
  const QString semCliente = FaltasParaOFirebird(QStringLiteral("QIBASE"), ausente);
  EXPECT_TRUE(semCliente.contains(QStringLiteral("libfbclient2"))) << semCliente.toStdString();
  // The missing-client message fits on one line: it holds no newline.
  EXPECT_EQ(semCliente.count(QLatin1Char('\n')), 0);
}
