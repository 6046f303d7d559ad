#pragma once
// A biblioteca cliente do Firebird carregada pela API do executor: para saber se ela carrega, para a
// entrada de prova com tempo limite (que o driver QIBASE do Qt não sabe pedir) e para a sessão do
// executor, que roda os comandos do operador por ela.
#include <QByteArray>
#include <QString>

#include <memory>

class ApiFirebird;

class ClienteDoExecutor
{
public:
  // biblioteca: o nome que o carregador procura (libfbclient.so.2, fbclient.dll).
  explicit ClienteDoExecutor(const QString& biblioteca);
  ~ClienteDoExecutor();
  ClienteDoExecutor(const ClienteDoExecutor&) = delete;
  ClienteDoExecutor& operator=(const ClienteDoExecutor&) = delete;

  bool Carregado() const { return api_ != nullptr; }
  // Por que não carregou (o texto do carregador).
  QString ErroCarga() const { return erroCarga_; }
  // A API carregada; só com Carregado().
  const ApiFirebird& Api() const { return *api_; }

  // Entra no banco e sai logo: vazio quando o servidor aceitou; senão a mensagem do Firebird, linha a
  // linha. Um servidor que aceita a conexão e não responde desiste em `segundos` (ConnectionTimeout
  // desta conexão).
  QString Sondar(const QByteArray& local, const QByteArray& usuario, const QByteArray& senha, int segundos);

private:
  // A biblioteca fica carregada até o fim: o driver QIBASE a usa durante toda a execução.
  std::unique_ptr<ApiFirebird> api_;
  QString erroCarga_;
};
