#pragma once
// A API C do Firebird (a biblioteca cliente) carregada em tempo de execução. O executor roda por ela os
// comandos do operador, na conexão que a entrada abriu: assim os valores chegam como o servidor os
// manda (um NUMERIC(18,4) com os seus 18 dígitos, sem passar por double).
#include "launcher/comandos_sql.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class BibliotecaDinamica;
struct FuncoesFirebird; // as funções, com os tipos do ibase.h (launcher/funcoes_firebird.h)

// Um erro do Firebird, ou do executor sobre o que o Firebird faria.
class ErroSql : public std::runtime_error
{
public:
  // mensagem: as linhas do Firebird (fb_interpret), separadas por "\n".
  ErroSql(const std::string& mensagem, long codigoSql = 0, std::string estadoSql = {},
          std::vector<long> codigos = {});

  // O código SQL (isc_sqlcode), 0 quando não há.
  long CodigoSql() const { return codigoSql_; }
  // O SQLSTATE de cinco caracteres, ou vazio.
  const std::string& EstadoSql() const { return estadoSql_; }
  // Os códigos do Firebird no status (isc_arg_gds), na ordem.
  const std::vector<long>& Codigos() const { return codigos_; }
  // A conexão caiu (rede, servidor parado, conexão encerrada pelo administrador): o que não foi
  // confirmado se perdeu, e só entrando de novo se continua.
  bool ConexaoPerdida() const;
  // Linha e coluna dentro do comando, quando o Firebird as dá.
  PosicaoSql Posicao() const { return PosicaoNaMensagem(what()); }

private:
  long codigoSql_;
  std::string estadoSql_;
  std::vector<long> codigos_;
};

class ApiFirebird
{
public:
  // Carrega a biblioteca pelo nome (kBibliotecaCliente). Levanta ErroBiblioteca.
  explicit ApiFirebird(const std::string& biblioteca);
  ~ApiFirebird();
  ApiFirebird(const ApiFirebird&) = delete;
  ApiFirebird& operator=(const ApiFirebird&) = delete;

  const FuncoesFirebird& f() const { return *f_; }
  // O erro de um status do Firebird (ISC_STATUS*).
  ErroSql Erro(const void* status) const;

private:
  std::unique_ptr<BibliotecaDinamica> biblioteca_;
  std::unique_ptr<FuncoesFirebird> f_;
};

// Uma conexão aberta por esta API enquanto o objeto vive, com o conjunto de caracteres UTF8 (as
// conexões do executor vêm da entrada; esta serve à prova de entrada, aos testes e às medidas).
class ConexaoDireta
{
public:
  // local: servidor[/porta]:banco ou só o banco. segundos > 0: o ConnectionTimeout desta conexão.
  // Levanta ErroSql.
  ConexaoDireta(const ApiFirebird& api, const std::string& local, const std::string& usuario,
                const std::string& senha, int segundos = 0);
  ~ConexaoDireta();
  ConexaoDireta(const ConexaoDireta&) = delete;
  ConexaoDireta& operator=(const ConexaoDireta&) = delete;

  // O isc_db_handle, como inteiro.
  std::uintptr_t Alca() const { return alca_; }

private:
  const ApiFirebird& api_;
  std::uintptr_t alca_ = 0;
};
