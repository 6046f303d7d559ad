#pragma once
// A biblioteca cliente do Firebird carregada pelo QLibrary: para saber se ela carrega e para uma
// entrada de prova com tempo limite, que o driver QIBASE do Qt não sabe pedir.
#include <QByteArray>
#include <QLibrary>
#include <QString>

class ClienteFirebird
{
public:
  // biblioteca: o nome que o carregador procura (libfbclient.so.2, fbclient.dll).
  explicit ClienteFirebird(const QString& biblioteca);
  ~ClienteFirebird();
  ClienteFirebird(const ClienteFirebird&) = delete;
  ClienteFirebird& operator=(const ClienteFirebird&) = delete;

  bool Carregado() const { return attach_ && detach_ && interpretar_; }
  // Por que não carregou (o texto do carregador).
  QString ErroCarga() const { return erroCarga_; }

  // Entra no banco e sai logo: vazio quando o servidor aceitou; senão a mensagem do Firebird, linha a
  // linha. Um servidor que aceita a conexão e não responde desiste em `segundos` (ConnectionTimeout
  // desta conexão).
  QString Sondar(const QByteArray& local, const QByteArray& usuario, const QByteArray& senha, int segundos);

private:
  QLibrary biblioteca_;
  QString erroCarga_;
  QFunctionPointer attach_ = nullptr;
  QFunctionPointer detach_ = nullptr;
  QFunctionPointer interpretar_ = nullptr;
};
