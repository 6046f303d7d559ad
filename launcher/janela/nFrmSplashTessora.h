#pragma once
// O splash base dos pacotes do executor: a figura de fundo, o nome da aplicação, o produto e a lista
// dos módulos. Fica sob o diálogo de entrada e fecha sozinho quando a janela principal aparece.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class TnFrmSplashTessora;
}

class TnFrmSplashTessora : public QWidget
{
  Q_OBJECT

public:
  explicit TnFrmSplashTessora(QWidget* parent = nullptr);
  ~TnFrmSplashTessora() override;

  // Os itens mostrados na lista, na ordem.
  virtual QStringList GetListaSplashItens() const;
  // O nome grande da aplicação.
  virtual QString GetAppName() const;

  void DefinirProduto(const QString& produto);
  // Os textos como estão agora (preenchidos a cada exibição).
  QString TextoAppName() const;
  QString TextoProduto() const;
  QString TextoItens() const;

protected:
  QLabel* nImageFundo() const;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
  void Preencher();

  std::unique_ptr<Ui::TnFrmSplashTessora> ui;
  QString produto_;
};
