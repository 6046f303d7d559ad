#pragma once
// A sessão do executor: os comandos do operador rodam como ele os escreveu, numa transação explícita
// que só termina com Confirmar ou Desfazer (ou um COMMIT/ROLLBACK no script). Um comando que falha é
// desfeito sozinho pelo Firebird e a transação continua com o que veio antes. Resultados são lidos
// por cursores só para frente, um bloco de cada vez, com cada valor já como texto exato.
#include "launcher/api_firebird.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Para onde vão as linhas de um cursor: uma chamada por valor, na ordem das colunas, e o fim da linha.
class DestinoLinhas
{
public:
  virtual ~DestinoLinhas() = default;
  virtual void Valor(bool nulo, std::string_view texto) = 0;
  virtual void FimLinha() = 0;
};

struct ColunaResultado
{
  std::string nome;      // o apelido, ou o nome do campo
  std::string tipo;      // "VARCHAR(40)", "NUMERIC(18,4)", "BLOB SUB_TYPE TEXT"...
  bool numerica = false; // alinhada à direita
};

class SessaoSql;

class CursorSql
{
public:
  ~CursorSql();
  CursorSql(const CursorSql&) = delete;
  CursorSql& operator=(const CursorSql&) = delete;

  const std::vector<ColunaResultado>& Colunas() const { return colunas_; }
  // Lê até `maximo` linhas para o destino e devolve quantas leu. Levanta ErroSql.
  std::size_t Buscar(DestinoLinhas& destino, std::size_t maximo);
  // Todas as linhas foram lidas, ou a transação terminou antes.
  bool Terminado() const { return terminado_; }
  // Por que terminou antes do fim (a transação foi confirmada ou desfeita), ou vazio.
  const std::string& Interrupcao() const { return interrupcao_; }

private:
  friend class SessaoSql;
  struct Interno;
  CursorSql(SessaoSql& sessao, std::unique_ptr<Interno> interno, bool linhaUnica);
  void Interromper(const std::string& motivo);

  SessaoSql* sessao_;
  std::unique_ptr<Interno> d_;
  std::vector<ColunaResultado> colunas_;
  bool linhaUnica_; // EXECUTE PROCEDURE, ... RETURNING: a linha já veio com a execução
  bool terminado_ = false;
  std::string interrupcao_;
  std::string valor_; // o texto do valor em curso, reaproveitado
};

enum class TipoComando
{
  Consulta,     // SELECT
  Alteracao,    // INSERT, UPDATE, DELETE, MERGE
  Definicao,    // CREATE, ALTER, DROP...
  Procedimento, // EXECUTE PROCEDURE, EXECUTE BLOCK, ... RETURNING
  Confirmacao,  // COMMIT
  Desfazimento, // ROLLBACK
  Transacao,    // SET TRANSACTION
  Outro
};

struct ResultadoComando
{
  TipoComando tipo = TipoComando::Outro;
  std::int64_t linhasAfetadas = -1;  // INSERT, UPDATE, DELETE; -1 quando não se aplica
  std::unique_ptr<CursorSql> cursor; // quando o comando devolve linhas
};

class SessaoSql
{
public:
  // conexao: a alça (isc_db_handle) de uma conexão aberta que outro dono fecha, depois desta sessão.
  SessaoSql(const ApiFirebird& api, std::uintptr_t conexao);
  // Desfaz o que não foi confirmado.
  ~SessaoSql();
  SessaoSql(const SessaoSql&) = delete;
  SessaoSql& operator=(const SessaoSql&) = delete;

  // Roda um comando como está. Levanta ErroSql; a transação segue com o que veio antes dele.
  ResultadoComando Executar(const std::string& sql);
  // Levantam ErroSql. Um cursor aberto para de ler (as linhas lidas ficam).
  void Confirmar(bool reter = false);
  void Desfazer(bool reter = false);

  bool TransacaoAberta() const { return transacao_ != 0; }
  // Há o que confirmar ou desfazer: um comando que altera dados ou definições rodou na transação.
  bool AlteracoesPendentes() const { return pendentes_; }
  // Antes de uma nova execução: uma transação sem alterações (só leituras) termina, para o próximo
  // comando ver o que os outros confirmaram. A aberta por SET TRANSACTION fica.
  void Renovar();
  // A conexão caiu: transação e cursores são esquecidos sem falar com o servidor.
  void Abandonar();

  const ApiFirebird& Api() const { return api_; }

private:
  friend class CursorSql;
  void Iniciar();
  void FecharCursores(const std::string& motivo);
  // Confirma ou desfaz; com reter, na mesma transação.
  void Encerrar(bool confirmar, bool reter);

  const ApiFirebird& api_;
  std::uintptr_t conexao_;
  std::uintptr_t transacao_ = 0;
  bool pendentes_ = false;
  bool doOperador_ = false; // aberta por SET TRANSACTION
  std::vector<CursorSql*> cursores_;
};
