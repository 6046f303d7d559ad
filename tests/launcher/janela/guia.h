#pragma once
// Guia a partida que roda de verdade: cada passo age sobre o diálogo modal da vez (o de entrada), a
// janela principal é fechada assim que aparece, e o que se viu fica anotado. Um diálogo que sobra
// sem passo é recusado, para o teste nunca ficar preso nele.
#include "launcher/janela/nFrmLoginTessora.h"
#include "launcher/janela/nFrmSplashTessora.h"
#include "launcher/janela/nfrmsql.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

// O GoogleTest mostra um QString como texto, não como bytes, quando uma comparação falha.
inline void PrintTo(const QString& s, std::ostream* os)
{
  *os << '"' << s.toStdString() << '"';
}

template <typename T> T* Achar(QWidget& janela, const char* nome)
{
  T* w = janela.findChild<T*>(QString::fromLatin1(nome));
  if (!w)
    throw std::runtime_error(std::string("sem o objeto ") + nome);
  return w;
}

// O diálogo de entrada como o passo o encontrou.
struct TelaEntrada
{
  QString titulo, servidor, banco, usuario, mensagem;
  bool senhaMascarada = false;
};

class Guia : public QObject
{
public:
  using Passo = std::function<void(QDialog&)>;

  Guia()
  {
    qApp->installEventFilter(this);
    QObject::connect(&relogio_, &QTimer::timeout, [this] { Olhar(); });
    relogio_.start(10);
  }

  void Passos(std::deque<Passo> passos) { passos_ = std::move(passos); }

  bool fecharJanela = true;       // fecha o executor assim que ele aparece (a partida inteira)
  int dialogos = 0;               // passos dados sobre diálogos
  bool sobrouDialogo = false;     // um diálogo ficou sem passo
  bool janelaPrincipal = false;   // o executor apareceu
  bool splashMostrado = false;    // o splash apareceu em algum momento
  bool splashComJanela = false;   // o splash ainda estava à vista com o executor aberto
  std::vector<TelaEntrada> telas; // o que cada passo Ler viu

  // Passos prontos.
  static Passo Entrar(const std::string& usuario, const std::string& senha)
  {
    return [usuario, senha](QDialog& d) {
      Achar<QLineEdit>(d, "nEditUsuario")->setText(QString::fromStdString(usuario));
      Achar<QLineEdit>(d, "nEditSenha")->setText(QString::fromStdString(senha));
      Achar<QPushButton>(d, "ButtonEntrar")->click();
    };
  }
  static Passo Cancelar()
  {
    return [](QDialog& d) { Achar<QPushButton>(d, "ButtonCancelar")->click(); };
  }
  Passo Ler()
  {
    return [this](QDialog& d) {
      telas.push_back({d.windowTitle(), Achar<QLineEdit>(d, "nEditServidor")->text(),
                       Achar<QLineEdit>(d, "nEditBanco")->text(), Achar<QLineEdit>(d, "nEditUsuario")->text(),
                       Achar<QLabel>(d, "LabelMensagem")->text(),
                       Achar<QLineEdit>(d, "nEditSenha")->echoMode() == QLineEdit::Password});
    };
  }

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override
  {
    if (evento->type() == QEvent::Show && qobject_cast<TnFrmSplashTessora*>(objeto))
      splashMostrado = true;
    return false;
  }

private:
  void Olhar()
  {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (passos_.empty()) {
        sobrouDialogo = true;
        d->reject();
        return;
      }
      const Passo passo = passos_.front();
      passos_.pop_front();
      ++dialogos;
      passo(*d);
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!fecharJanela)
        break;
      if (auto* janela = qobject_cast<TnFrmSQL*>(w); janela && janela->isVisible()) {
        janelaPrincipal = true;
        for (QWidget* s : QApplication::topLevelWidgets())
          splashComJanela = splashComJanela || (qobject_cast<TnFrmSplashTessora*>(s) && s->isVisible());
        janela->close();
      }
    }
  }

  std::deque<Passo> passos_;
  QTimer relogio_;
};
