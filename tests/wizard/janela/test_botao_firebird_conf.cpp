// O botão "&Firebird.Conf" do assistente: um conselheiro modal sobre o assistente, liberado ao fechar.
#include "environment/janela/nfrmFirebirdConf_U.h"
#include "wizard/janela/nfrmSalvabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

TEST(BotaoFirebirdConf, AbreOConselheiroModalELiberaAoFechar)
{
  TnFrmVisual1 assistente({});
  int abertos = 0;
  QWidget* dono = nullptr;
  bool modal = false;
  // O clique só volta quando o conselheiro fecha: quem o fecha é o temporizador.
  QTimer::singleShot(0, [&] {
    auto* conselheiro = qobject_cast<TnfrmFirebirdConf*>(QApplication::activeModalWidget());
    if (conselheiro) {
      ++abertos;
      dono = conselheiro->parentWidget();
      modal = conselheiro->isModal();
      conselheiro->close();
    }
  });
  assistente.findChild<QPushButton*>(QStringLiteral("ButtonFirebirdConf"))->click();
  EXPECT_EQ(abertos, 1);
  EXPECT_EQ(dono, &assistente);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(assistente.findChildren<TnfrmFirebirdConf*>().isEmpty()) << "o conselheiro não foi liberado";
}
