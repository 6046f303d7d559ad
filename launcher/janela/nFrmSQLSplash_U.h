#pragma once
// O splash do Executor de Comandos SQL, sobre o splash base dos pacotes: o nome da aplicação, os
// módulos da aplicação de negócio e a sua própria figura (700 x 467, com alfa).
#include "launcher/janela/nFrmSplashTessora.h"

class TnFrmSQLSplash : public TnFrmSplashTessora
{
  Q_OBJECT

public:
  explicit TnFrmSQLSplash(QWidget* parent = nullptr);

  QStringList GetListaSplashItens() const override;
  QString GetAppName() const override;
};
