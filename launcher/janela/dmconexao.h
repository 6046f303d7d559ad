#pragma once
// O módulo de conexão do executor: entra no banco da aplicação pelo formulário de login (ou, numa
// execução automática, por ISC_USER e ISC_PASSWORD) e guarda a conexão aberta para os outros
// módulos. Quem autentica é o servidor Firebird: nenhuma senha é guardada nem comparada aqui.
#include "launcher/janela/nFrmLoginTessora.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <ostream>

class ClienteDoExecutor;

struct ContextoConexao
{
  QString produto;
  ParametrosConexao padroes; // servidor e banco do produto em execomando.conf
  QString aviso;             // a linha sobre execomando.conf, quando há
  bool automatico = false;
  int tempoConexao = 10; // segundos
  ClienteDoExecutor* cliente = nullptr;
  std::ostream* erro = nullptr; // o erro padrão, para a execução automática
};

class TnDMConexao : public QObject
{
  Q_OBJECT

public:
  // Entra antes de voltar. classeLogin: a classe do formulário (TnFrmLoginTessora ou derivada), criada
  // pelo seu construtor invocável. Cancelado ou recusado, o módulo fica sem conexão.
  TnDMConexao(QObject* dono, const QMetaObject& classeLogin, const ContextoConexao& contexto);
  ~TnDMConexao() override;

  bool Conectado() const;
  QSqlDatabase Banco() const;
  QString Usuario() const { return usuario_; }
  // O nome que o servidor autenticou (CURRENT_USER): o mesmo usuário, escrito de qualquer jeito.
  QString UsuarioServidor() const { return usuarioServidor_; }
  // O local como o Firebird o lê: servidor[/porta]:banco, ou só o banco.
  QString Local() const { return local_; }
  // A biblioteca cliente (nula sem ela).
  ClienteDoExecutor* Cliente() const { return contexto_.cliente; }
  // A alça da conexão aberta (isc_db_handle), para a API do Firebird; 0 sem conexão.
  std::uintptr_t Alca() const;

  // Uma tentativa completa; vazio no sucesso, senão a mensagem do Firebird (ou por que nem se tentou).
  QString Conectar(const ParametrosConexao& p);
  // Depois de a conexão cair: fecha o que sobrou e abre o formulário de novo, com o servidor, o banco e
  // o usuário de antes (a senha não é guardada). Numa execução automática não há a quem perguntar.
  bool Reentrar();

private:
  void EntrarPeloFormulario(const QMetaObject& classeLogin, const ParametrosConexao& padroes,
                            const QString& aviso);
  void EntrarPeloAmbiente();

  ContextoConexao contexto_;
  const QMetaObject& classeLogin_;
  QString nomeConexao_;
  QString usuario_, usuarioServidor_, local_;
  ParametrosConexao ultimos_; // servidor, banco e usuário da última entrada, sem a senha
};

// servidor[/porta]:banco, ou só o banco quando não há servidor.
QString LocalFirebird(const QString& servidor, const QString& banco);
