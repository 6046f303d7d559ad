#include "launcher/janela/nFrmSplashTessora.h"

#include "ui_nFrmSplashTessora.h"

#include <QApplication>
#include <QMainWindow>
#include <QShowEvent>

TnFrmSplashTessora::TnFrmSplashTessora(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , ui(new Ui::TnFrmSplashTessora)
{
  ui->setupUi(this);
  // Os cantos da figura são transparentes.
  setAttribute(Qt::WA_TranslucentBackground);
  // A janela principal, ao aparecer, fecha o splash: quem o cria nunca precisa escondê-lo.
  qApp->installEventFilter(this);
}

TnFrmSplashTessora::~TnFrmSplashTessora() = default;

QStringList TnFrmSplashTessora::GetListaSplashItens() const
{
  return {};
}

QString TnFrmSplashTessora::GetAppName() const
{
  return {};
}

void TnFrmSplashTessora::DefinirProduto(const QString& produto)
{
  produto_ = produto;
  Preencher();
}

QString TnFrmSplashTessora::TextoAppName() const
{
  return ui->LabelAppName->text();
}

QString TnFrmSplashTessora::TextoProduto() const
{
  return ui->LabelProduto->text();
}

QString TnFrmSplashTessora::TextoItens() const
{
  return ui->LabelItens->text();
}

QLabel* TnFrmSplashTessora::nImageFundo() const
{
  return ui->nImageFundo;
}

void TnFrmSplashTessora::Preencher()
{
  // As funções virtuais só respondem pela classe derivada depois do construtor: o texto é montado
  // aqui, a cada exibição.
  ui->LabelAppName->setText(GetAppName());
  ui->LabelProduto->setText(produto_);
  ui->LabelProduto->setVisible(!produto_.isEmpty());
  ui->LabelItens->setText(GetListaSplashItens().join(QStringLiteral("   ·   ")));
}

void TnFrmSplashTessora::showEvent(QShowEvent* evento)
{
  Preencher();
  QWidget::showEvent(evento);
}

bool TnFrmSplashTessora::eventFilter(QObject* objeto, QEvent* evento)
{
  if (evento->type() == QEvent::Show && qobject_cast<QMainWindow*>(objeto) &&
      static_cast<QWidget*>(objeto)->isWindow())
    close();
  return QWidget::eventFilter(objeto, evento);
}
