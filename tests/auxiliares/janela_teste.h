#pragma once
// O que os testes de janela dividem: achar um controle pelo nome do objeto.
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

template <typename T> T* Achar(QWidget& janela, const char* nome)
{
  T* w = janela.findChild<T*>(QString::fromLatin1(nome));
  if (!w)
    throw std::runtime_error(std::string("sem o objeto ") + nome);
  return w;
}
