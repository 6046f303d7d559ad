#pragma once
// O cliente do Firebird carregado em tempo de execução: sem a biblioteca o programa abre do mesmo jeito
// e a consulta diz o motivo. Conecta, lê a versão do servidor, o tamanho de página e as conexões do
// banco, e desconecta.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class BibliotecaDinamica;
struct FuncoesFirebird;

// Uma falha que o Firebird relatou, com o texto dele (fb_interpret), uma linha por item do status.
class ErroFirebird : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// O que o servidor respondeu sobre um banco.
struct RespostaServidor
{
  int conexoes = 0;               // entradas de isc_info_user_names, a desta consulta incluída
  std::int64_t tamanhoPagina = 0; // isc_info_page_size
  std::string versao;             // a primeira linha de isc_info_version
};

class ClienteFirebird
{
public:
  // Carrega a biblioteca da consulta (kBibliotecaConsulta). No Windows, quando ela falta ou não
  // serve e há uma fbclient.dll na pasta do programa, esta é copiada para gds32.dll (sobrescrevendo)
  // e a carga é tentada mais uma vez; o erro da segunda tentativa sobe como está. Sem a cópia, sobe o
  // erro da primeira. Levanta ErroBiblioteca.
  static std::shared_ptr<const ClienteFirebird> Carregar();

  explicit ClienteFirebird(std::unique_ptr<BibliotecaDinamica> biblioteca);
  ~ClienteFirebird();
  ClienteFirebird(const ClienteFirebird&) = delete;
  ClienteFirebird& operator=(const ClienteFirebird&) = delete;

  // Conecta ao banco (servidor[/porta]:caminho, ou só o caminho), lê os três itens e desconecta.
  // Levanta ErroFirebird.
  RespostaServidor Consultar(const std::string& banco, const std::string& usuario,
                             const std::string& senha) const;

private:
  friend class ConexaoFirebird;
  std::unique_ptr<BibliotecaDinamica> biblioteca_;
  std::unique_ptr<FuncoesFirebird> f_;
};

// Uma conexão aberta enquanto o objeto vive (com 10 s de limite para conectar).
class ConexaoFirebird
{
public:
  // Levanta ErroFirebird.
  ConexaoFirebird(const ClienteFirebird& cliente, const std::string& banco, const std::string& usuario,
                  const std::string& senha);
  // Desconecta, se ainda estiver conectado; um erro aqui é ignorado.
  ~ConexaoFirebird();
  ConexaoFirebird(const ConexaoFirebird&) = delete;
  ConexaoFirebird& operator=(const ConexaoFirebird&) = delete;

  RespostaServidor Informacoes() const;
  // Levanta ErroFirebird.
  void Desconectar();

private:
  const ClienteFirebird& cliente_;
  std::uintptr_t alca_ = 0; // isc_db_handle; 0 desconectado
};

// A consulta com a biblioteca carregada uma vez por processo (uma carga que falha é tentada de novo
// na consulta seguinte). Levanta ErroBiblioteca ou ErroFirebird; o texto de ambos vai para a pessoa.
RespostaServidor ConsultarServidorFirebird(const std::string& banco, const std::string& usuario,
                                           const std::string& senha);
