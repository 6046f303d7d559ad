#pragma once
// O módulo de imagens dividido pelos formulários do executor: as figuras embutidas no programa e o
// ícone das janelas.
#include <QObject>
#include <QPixmap>
#include <QString>

class TnDMImage : public QObject
{
  Q_OBJECT

public:
  explicit TnDMImage(QObject* dono);

  // Uma figura embutida pelo nome do arquivo ("nFrmSQLSplash.png"); nula quando não existe.
  static QPixmap Imagem(const QString& nome);
};
