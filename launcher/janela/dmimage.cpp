/*
 * Builds pixmaps from the embedded ":/launcher/" resources and, when constructed, sets the
 * application's window icon from one of them.
 */
#include "launcher/janela/dmimage.h"

#include <QApplication>
#include <QIcon>

TnDMImage::TnDMImage(QObject* dono)
    : QObject(dono)
{
  setObjectName(QStringLiteral("nDMImage"));
  QApplication::setWindowIcon(QIcon(Imagem(QStringLiteral("execomando.png"))));
}

QPixmap TnDMImage::Imagem(const QString& nome)
{
  return QPixmap(QStringLiteral(":/launcher/") + nome);
}
