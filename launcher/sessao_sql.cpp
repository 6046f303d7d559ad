/*
 * Runs the operator's SQL through the Firebird client API. Executar allocates and prepares a
 * statement, asks the server for its type, and then handles COMMIT, ROLLBACK and SET TRANSACTION
 * itself; every other statement is executed, and a SELECT or a procedure with output values
 * returns a cursor. The session holds one transaction handle, started on first use, plus flags for
 * pending changes and for a transaction opened by SET TRANSACTION. Each cursor keeps its statement
 * and column buffers in Interno and registers itself with the session. Buscar turns each fetched
 * value into text for a DestinoLinhas. Ending a transaction without RETAIN interrupts every
 * registered cursor.
 */
#include "launcher/sessao_sql.h"

#include "comum/bloco_firebird.h"

#include "launcher/funcoes_firebird.h"
#include "launcher/valores_firebird.h"

#include <algorithm>

namespace {

constexpr unsigned short kDialeto = SQL_DIALECT_V6;
// Conjuntos de caracteres que importam para ler um CHAR (RDB$CHARACTER_SETS).
constexpr int kOctets = 1;
constexpr int kUnicodeFss = 3;
constexpr int kUtf8 = 4;
// Blobs lidos em pedaços deste tamanho (o máximo de um segmento).
constexpr unsigned short kSegmento = 65535;

// The bytes are copied with memcpy, so the column buffer needs no particular alignment for T.
template <typename T> T Ler(const char* p)
{
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int Conjunto(const XSQLVAR& v)
{
  // Only the low byte of sqlsubtype is kept; it is compared with the character set numbers above.
  return v.sqlsubtype & 0xFF;
}

// Bytes por caractere do conjunto (o tamanho de um CHAR em bytes é o de caracteres vezes este).
int BytesPorCaractere(int conjunto)
{
  // Any other set counts one byte per character: a UTF8 column with sqllen 40 is 10 characters.
  return conjunto == kUtf8 ? 4 : conjunto == kUnicodeFss ? 3 : 1;
}

ColunaResultado Descrever(const XSQLVAR& v)
{
  ColunaResultado c;
  // A negative length is clamped to 0. The alias is preferred, and the field name is used when the
  // alias is empty.
  c.nome = std::string(v.aliasname, static_cast<std::size_t>(std::max<short>(v.aliasname_length, 0)));
  if (c.nome.empty())
    c.nome = std::string(v.sqlname, static_cast<std::size_t>(std::max<short>(v.sqlname_length, 0)));
  const auto Numerico = [&](const char* inteiro, int digitos) {
    c.numerica = true;
    // A negative scale gives a NUMERIC: an INT64 with sqlscale -4 becomes "NUMERIC(18,4)". In both
    // cases the column is marked numeric.
    return v.sqlscale < 0 ? "NUMERIC(" + std::to_string(digitos) + "," + std::to_string(-v.sqlscale) + ")"
                          : std::string(inteiro);
  };
  const auto Texto = [&](const char* tipo) {
    const int conjunto = Conjunto(v);
    // A UTF8 VARCHAR with sqllen 160 is described as "VARCHAR(40)"; OCTETS columns get a suffix.
    return std::string(tipo) + "(" + std::to_string(v.sqllen / BytesPorCaractere(conjunto)) + ")" +
           (conjunto == kOctets ? " OCTETS" : "");
  };
  // The low bit of sqltype is the nullable flag, so it is masked off before choosing the type.
  switch (v.sqltype & ~1) {
  case SQL_TEXT:
    c.tipo = Texto("CHAR");
    break;
  case SQL_VARYING:
    c.tipo = Texto("VARCHAR");
    break;
  case SQL_SHORT:
    c.tipo = Numerico("SMALLINT", 4);
    break;
  case SQL_LONG:
    c.tipo = Numerico("INTEGER", 9);
    break;
  case SQL_INT64:
    c.tipo = Numerico("BIGINT", 18);
    break;
  case SQL_FLOAT:
    c.tipo = Numerico("FLOAT", 0);
    break;
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    c.tipo = Numerico("DOUBLE PRECISION", 0);
    break;
  case SQL_TIMESTAMP:
    c.tipo = "TIMESTAMP";
    break;
  case SQL_TYPE_DATE:
    c.tipo = "DATE";
    break;
  case SQL_TYPE_TIME:
    c.tipo = "TIME";
    break;
  case SQL_BOOLEAN:
    c.tipo = "BOOLEAN";
    break;
  case SQL_BLOB:
    c.tipo = v.sqlsubtype == 1   ? "BLOB SUB_TYPE TEXT"
             : v.sqlsubtype == 0 ? "BLOB"
                                 : "BLOB SUB_TYPE " + std::to_string(v.sqlsubtype);
    break;
  case SQL_ARRAY:
    c.tipo = "ARRAY";
    break;
  case SQL_NULL:
    c.tipo = "NULL";
    break;
  default:
    c.tipo = "?";
    break;
  }
  return c;
}

} // namespace

// O comando preparado e o descritor das colunas, com um espaço para o valor de cada uma.
struct CursorSql::Interno
{
  explicit Interno(const ApiFirebird& a)
      : api(a)
  {
    // Room for 20 columns; Executar resizes and describes again when a statement has more.
    Dimensionar(20);
  }
  ~Interno() { Liberar(); }

  void Dimensionar(short colunas)
  {
    // Resizing replaces the buffer, so da and any sqldata or sqlind pointers set earlier become
    // stale. AlocarValores must run after the last Dimensionar.
    memoria.assign(XSQLDA_LENGTH(colunas), 0);
    da = reinterpret_cast<XSQLDA*>(memoria.data());
    da->version = SQLDA_VERSION1;
    da->sqln = colunas;
  }

  // Um espaço por coluna; o Firebird escreve ali cada linha buscada.
  void AlocarValores()
  {
    valores.resize(static_cast<std::size_t>(da->sqld));
    nulos.assign(static_cast<std::size_t>(da->sqld), 0);
    for (short i = 0; i < da->sqld; ++i) {
      XSQLVAR& v = da->sqlvar[i];
      // A VARYING column needs its 2-byte length prefix plus sqllen. Each buffer is at least 8
      // bytes: a SMALLINT with sqllen 2 still gets 8.
      const std::size_t tamanho = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + sizeof(short) : v.sqllen;
      valores[static_cast<std::size_t>(i)].assign(std::max<std::size_t>(tamanho, 8), 0);
      // The server writes through these pointers on each fetch, so valores and nulos must not be
      // resized afterwards.
      v.sqldata = valores[static_cast<std::size_t>(i)].data();
      v.sqlind = &nulos[static_cast<std::size_t>(i)];
    }
  }

  void Liberar()
  {
    // A zero handle means the statement is already freed, so repeated calls from Interromper and
    // Buscar do nothing.
    if (!comando)
      return;
    ISC_STATUS_ARRAY status{};
    // Errors from freeing the statement are not reported.
    api.f().liberar(status, &comando, DSQL_drop);
    comando = 0;
  }

  const ApiFirebird& api;
  isc_stmt_handle comando = 0;
  std::vector<char> memoria; // o XSQLDA
  XSQLDA* da = nullptr;
  std::vector<std::vector<char>> valores;
  std::vector<short> nulos;
};

CursorSql::CursorSql(SessaoSql& sessao, std::unique_ptr<Interno> interno, bool linhaUnica)
    : sessao_(&sessao)
    , d_(std::move(interno))
    , linhaUnica_(linhaUnica)
{
  for (short i = 0; i < d_->da->sqld; ++i)
    colunas_.push_back(Descrever(d_->da->sqlvar[i]));
  // Registration lets the session interrupt or detach this cursor; the destructor removes it
  // again.
  sessao_->cursores_.push_back(this);
}

CursorSql::~CursorSql()
{
  // sessao_ is null when the session was destroyed first, and then there is no list to update.
  if (sessao_) {
    auto& c = sessao_->cursores_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
}

void CursorSql::Interromper(const std::string& motivo)
{
  // Only the first reason is kept; a later interruption just frees the statement again.
  if (!terminado_) {
    terminado_ = true;
    interrupcao_ = motivo;
  }
  d_->Liberar();
}

namespace {

// O blob inteiro: texto (SUB_TYPE TEXT, no conjunto da conexão) ou bytes em hexadecimal.
void LerBlob(const ApiFirebird& api, std::uintptr_t conexao, std::uintptr_t transacao, const XSQLVAR& v,
             std::string& saida)
{
  // transacao_ is 0 after a commit or rollback without RETAIN, and after Abandonar.
  if (transacao == 0)
    throw ErroSql("A transação terminou: o blob não pode mais ser lido.");
  const FuncoesFirebird& f = api.f();
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = AlcaFirebird(conexao);
  isc_tr_handle tr = AlcaFirebird(transacao);
  isc_blob_handle blob = 0;
  // sqldata holds the blob id, not its contents; the contents are read segment by segment.
  ISC_QUAD id = Ler<ISC_QUAD>(v.sqldata);
  if (f.abrirBlob(status, &db, &tr, &blob, &id, 0, nullptr) != 0)
    throw api.Erro(status);
  std::string bytes;
  std::vector<char> pedaco(kSegmento);
  for (;;) {
    unsigned short lidos = 0;
    const ISC_STATUS r = f.lerSegmento(status, &blob, &lidos, kSegmento, pedaco.data());
    // isc_segment means a partial segment was returned, which is appended like any other;
    // isc_segstr_eof ends the loop.
    if (r != 0 && status[1] != isc_segment) {
      if (status[1] == isc_segstr_eof)
        break;
      // The error is built from status before closing, and fecharBlob gets its own array, so the
      // original error survives.
      const ErroSql erro = api.Erro(status);
      ISC_STATUS_ARRAY s2{};
      f.fecharBlob(s2, &blob);
      throw erro;
    }
    bytes.append(pedaco.data(), lidos);
  }
  // The status of closing the blob is not checked.
  f.fecharBlob(status, &blob);
  if (v.sqlsubtype == 1)
    AcrescentarTextoDoBanco(saida, bytes);
  else
    AcrescentarHex(saida, bytes);
}

} // namespace

std::size_t CursorSql::Buscar(DestinoLinhas& destino, std::size_t maximo)
{
  const FuncoesFirebird& f = d_->api.f();
  XSQLDA* da = d_->da;
  std::size_t lidas = 0;
  // Reading stops after maximo rows or at the end; a maximo of 0 reads nothing.
  while (lidas < maximo && !terminado_) {
    if (linhaUnica_) {
      // A linha veio com a execução, e é a única.
      terminado_ = true;
    } else {
      ISC_STATUS_ARRAY status{};
      const ISC_STATUS r = f.buscar(status, &d_->comando, kDialeto, da);
      // 100 is the fetch result for the end of the rows; the statement is freed right away.
      if (r == 100) {
        terminado_ = true;
        d_->Liberar();
        break;
      }
      if (r != 0)
        throw d_->api.Erro(status);
    }
    for (short i = 0; i < da->sqld; ++i) {
      const XSQLVAR& v = da->sqlvar[i];
      // Only nullable columns carry the flag bit, and a negative indicator means NULL.
      if ((v.sqltype & 1) && *v.sqlind < 0) {
        destino.Valor(true, {});
        continue;
      }
      const char* p = v.sqldata;
      // valor_ is reused for every cell, so the destination must copy the text before the next
      // Valor.
      valor_.clear();
      switch (v.sqltype & ~1) {
      case SQL_VARYING: {
        // The first 2 bytes hold the length and the bytes follow.
        const std::string_view bytes(p + sizeof(short), static_cast<std::size_t>(Ler<short>(p)));
        if (Conjunto(v) == kOctets)
          AcrescentarHex(valor_, bytes);
        else
          AcrescentarTextoDoBanco(valor_, bytes);
        break;
      }
      case SQL_TEXT: {
        std::string_view bytes(p, static_cast<std::size_t>(v.sqllen));
        const int conjunto = Conjunto(v);
        if (conjunto == kOctets) {
          AcrescentarHex(valor_, bytes);
          break;
        }
        // O Firebird completa com brancos até os bytes do tipo: um CHAR(10) em UTF8 vem com 40.
        if (BytesPorCaractere(conjunto) > 1)
          bytes =
              PrimeirosCaracteres(bytes, static_cast<std::size_t>(v.sqllen / BytesPorCaractere(conjunto)));
        AcrescentarTextoDoBanco(valor_, bytes);
        break;
      }
      case SQL_SHORT:
        AcrescentarEscalado(valor_, Ler<std::int16_t>(p), v.sqlscale);
        break;
      case SQL_LONG:
        AcrescentarEscalado(valor_, Ler<std::int32_t>(p), v.sqlscale);
        break;
      case SQL_INT64:
        AcrescentarEscalado(valor_, Ler<std::int64_t>(p), v.sqlscale);
        break;
      case SQL_FLOAT:
        AcrescentarFloat(valor_, Ler<float>(p));
        break;
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        AcrescentarDouble(valor_, Ler<double>(p));
        break;
      case SQL_TIMESTAMP: {
        const auto t = Ler<ISC_TIMESTAMP>(p);
        AcrescentarData(valor_, t.timestamp_date);
        valor_ += ' ';
        AcrescentarHora(valor_, t.timestamp_time);
        break;
      }
      case SQL_TYPE_DATE:
        AcrescentarData(valor_, Ler<ISC_DATE>(p));
        break;
      case SQL_TYPE_TIME:
        AcrescentarHora(valor_, Ler<ISC_TIME>(p));
        break;
      case SQL_BOOLEAN:
        // A boolean is one byte, and any nonzero value reads as TRUE.
        valor_ = *p ? "TRUE" : "FALSE";
        break;
      case SQL_BLOB:
        // sessao_ is nulled when the session is destroyed, and reading a blob needs its connection
        // and transaction.
        if (!sessao_)
          throw ErroSql("A sessão terminou: o blob não pode mais ser lido.");
        LerBlob(d_->api, sessao_->conexao_, sessao_->transacao_, v, valor_);
        break;
      case SQL_ARRAY:
        valor_ = "(ARRAY)";
        break;
      default:
        valor_ = "?";
        break;
      }
      destino.Valor(false, valor_);
    }
    destino.FimLinha();
    ++lidas;
  }
  // This also covers a single-row cursor or one interrupted earlier; Liberar does nothing if the
  // statement is already freed.
  if (terminado_)
    d_->Liberar();
  return lidas;
}

SessaoSql::SessaoSql(const ApiFirebird& api, std::uintptr_t conexao)
    : api_(api)
    , conexao_(conexao)
{
}

SessaoSql::~SessaoSql()
{
  // Cursors are interrupted before being detached, so their statements are freed while the
  // connection is still in use.
  FecharCursores("A sessão terminou.");
  for (CursorSql* c : cursores_)
    c->sessao_ = nullptr;
  cursores_.clear();
  if (transacao_) {
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = AlcaFirebird(transacao_);
    // Anything unconfirmed is rolled back. The status is ignored, so the destructor never throws.
    api_.f().desfazer(status, &tr);
  }
}

void SessaoSql::Iniciar()
{
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = AlcaFirebird(conexao_);
  isc_tr_handle tr = 0;
  // Sem parâmetros: a transação padrão do Firebird (snapshot, espera, leitura e escrita), como a do isql.
  if (api_.f().iniciar(status, &tr, 1, &db, 0, static_cast<char*>(nullptr)) != 0)
    throw api_.Erro(status);
  // A transaction started here is the default one, which Renovar may end.
  transacao_ = GuardarAlca(tr);
  doOperador_ = false;
}

void SessaoSql::FecharCursores(const std::string& motivo)
{
  for (CursorSql* c : cursores_)
    c->Interromper(motivo);
}

void SessaoSql::Confirmar(bool reter)
{
  Encerrar(true, reter);
}

void SessaoSql::Desfazer(bool reter)
{
  Encerrar(false, reter);
}

void SessaoSql::Encerrar(bool confirmar, bool reter)
{
  // With no transaction open, only the pending flag is cleared.
  if (!transacao_) {
    pendentes_ = false;
    return;
  }
  ISC_STATUS_ARRAY status{};
  isc_tr_handle tr = AlcaFirebird(transacao_);
  if (reter) {
    // COMMIT/ROLLBACK RETAIN: encerra e segue na mesma transação; os cursores continuam.
    const auto reterFn = confirmar ? api_.f().confirmarRetendo : api_.f().desfazerRetendo;
    // With RETAIN the handle stays valid and the cursors are not interrupted.
    if (reterFn(status, &tr) != 0)
      throw api_.Erro(status);
    pendentes_ = false;
    return;
  }
  // The cursors stop before the transaction ends. If the commit or rollback then fails, transacao_
  // stays set and the cursors stay interrupted.
  FecharCursores(confirmar ? "A transação foi confirmada: o resultado parou aqui."
                           : "A transação foi desfeita: o resultado parou aqui.");
  const auto encerrar = confirmar ? api_.f().confirmar : api_.f().desfazer;
  if (encerrar(status, &tr) != 0)
    throw api_.Erro(status);
  transacao_ = 0;
  pendentes_ = false;
  doOperador_ = false;
}

void SessaoSql::Renovar()
{
  // After only reads, pendentes_ is false and the transaction is committed, so the next command
  // sees others' commits.
  if (transacao_ && !pendentes_ && !doOperador_)
    Confirmar();
}

void SessaoSql::Abandonar()
{
  for (CursorSql* c : cursores_) {
    // The handle is zeroed without being freed, so a later Liberar makes no server call.
    c->d_->comando = 0; // a alça morreu com a conexão
    c->terminado_ = true;
    // A reason recorded earlier is kept.
    if (c->interrupcao_.empty())
      c->interrupcao_ = "A conexão com o servidor caiu.";
  }
  // The transaction is forgotten without a rollback being sent.
  transacao_ = 0;
  pendentes_ = false;
  doOperador_ = false;
}

namespace {

int TipoDoComando(const ApiFirebird& api, isc_stmt_handle& comando)
{
  const char item = isc_info_sql_stmt_type;
  char resposta[16] = {};
  ISC_STATUS_ARRAY status{};
  if (api.f().infoComando(status, &comando, 1, &item, sizeof resposta, resposta) != 0)
    throw api.Erro(status);
  // The reply holds the item, a 2-byte length and then the value; up to 4 bytes of value are read.
  // A missing item returns 0, which takes the default path.
  if (resposta[0] != isc_info_sql_stmt_type)
    return 0;
  const auto n = static_cast<std::size_t>(InteiroFirebird(resposta + 1, 2));
  return static_cast<int>(InteiroFirebird(resposta + 3, std::min<std::size_t>(n, 4)));
}

// Inserções, alterações e exclusões do comando (isc_info_sql_records).
std::int64_t LinhasAfetadas(const ApiFirebird& api, isc_stmt_handle& comando)
{
  const char item = isc_info_sql_records;
  char resposta[64] = {};
  ISC_STATUS_ARRAY status{};
  if (api.f().infoComando(status, &comando, 1, &item, sizeof resposta, resposta) != 0 ||
      resposta[0] != isc_info_sql_records)
    return -1;
  std::int64_t total = 0;
  // Past the item and its 2-byte length (offset 3), each entry is a code, a 2-byte length and a
  // value, until isc_info_end. The bounds checks stop at the end of the buffer.
  for (std::size_t p = 3; p + 3 <= sizeof resposta && resposta[p] != isc_info_end;) {
    const char codigo = resposta[p];
    const auto n = static_cast<std::size_t>(InteiroFirebird(resposta + p + 1, 2));
    if (p + 3 + n > sizeof resposta)
      break;
    const std::int64_t v = InteiroFirebird(resposta + p + 3, n);
    // Select counts are skipped: an UPDATE that touched 5 rows gives 5.
    if (codigo == isc_info_req_insert_count || codigo == isc_info_req_update_count ||
        codigo == isc_info_req_delete_count)
      total += v;
    p += 3 + n;
  }
  return total;
}

} // namespace

ResultadoComando SessaoSql::Executar(const std::string& sql)
{
  const FuncoesFirebird& f = api_.f();
  // c_str() would hand the server only the text before the null character.
  if (sql.find('\0') != std::string::npos)
    throw ErroSql("O comando tem um caractere nulo: o Firebird o leria só até ali.");
  if (!transacao_)
    Iniciar();
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = AlcaFirebird(conexao_);
  isc_tr_handle tr = AlcaFirebird(transacao_);
  // Interno owns the statement, so if any step below throws, its destructor frees the handle.
  auto d = std::make_unique<CursorSql::Interno>(api_);
  if (f.alocar(status, &db, &d->comando) != 0)
    throw api_.Erro(status);
  if (f.preparar(status, &tr, &d->comando, 0, sql.c_str(), kDialeto, d->da) != 0)
    throw api_.Erro(status);
  // A statement with 25 columns overflows the initial 20, so the XSQLDA is resized to 25 and
  // described again.
  if (d->da->sqld > d->da->sqln) {
    d->Dimensionar(d->da->sqld);
    if (f.descrever(status, &d->comando, kDialeto, d->da) != 0)
      throw api_.Erro(status);
  }
  const int tipo = TipoDoComando(api_, d->comando);
  ResultadoComando r;
  switch (tipo) {
  case isc_info_sql_stmt_commit:
    // The prepared statement is freed without being executed; the API performs the commit, and
    // RETAIN is detected as a word in the text.
    d.reset();
    Confirmar(TemPalavra(sql, "RETAIN"));
    r.tipo = TipoComando::Confirmacao;
    return r;
  case isc_info_sql_stmt_rollback:
    d.reset();
    Desfazer(TemPalavra(sql, "RETAIN"));
    r.tipo = TipoComando::Desfazimento;
    return r;
  case isc_info_sql_stmt_start_trans: {
    // SET TRANSACTION abre a sua própria transação, com os parâmetros do operador.
    if (pendentes_)
      throw ErroSql("Há alterações não confirmadas: confirme ou desfaça antes de SET TRANSACTION.");
    d.reset();
    // The current transaction, which only read data or does not exist, is ended first; with none
    // open, Confirmar only clears flags.
    Confirmar();
    isc_tr_handle nova = 0;
    // Starting from a zero handle, the server opens a transaction with the operator's parameters
    // and returns it in nova.
    if (f.executarImediato(status, &db, &nova, 0, sql.c_str(), kDialeto, nullptr) != 0)
      throw api_.Erro(status);
    transacao_ = GuardarAlca(nova);
    doOperador_ = true;
    r.tipo = TipoComando::Transacao;
    return r;
  }
  default:
    break;
  }

  // Buffers are allocated only after the transaction-control cases have returned.
  d->AlocarValores();
  if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
    if (f.executar(status, &tr, &d->comando, kDialeto, nullptr) != 0)
      throw api_.Erro(status);
    // SELECT ... WITH LOCK prende as linhas até o fim da transação.
    if (tipo == isc_info_sql_stmt_select_for_upd)
      pendentes_ = true;
    r.tipo = TipoComando::Consulta;
    // The cursor takes Interno, so the statement stays open for fetching.
    r.cursor.reset(new CursorSql(*this, std::move(d), false));
    return r;
  }
  // A procedure with output values gets its single row from executar2 straight into da, so its
  // cursor is a single-row cursor.
  if (tipo == isc_info_sql_stmt_exec_procedure && d->da->sqld > 0) {
    if (f.executar2(status, &tr, &d->comando, kDialeto, nullptr, d->da) != 0)
      throw api_.Erro(status);
    pendentes_ = true;
    r.tipo = TipoComando::Procedimento;
    r.cursor.reset(new CursorSql(*this, std::move(d), true));
    return r;
  }
  if (f.executar(status, &tr, &d->comando, kDialeto, nullptr) != 0)
    throw api_.Erro(status);
  switch (tipo) {
  case isc_info_sql_stmt_insert:
  case isc_info_sql_stmt_update:
  case isc_info_sql_stmt_delete:
    r.tipo = TipoComando::Alteracao;
    r.linhasAfetadas = LinhasAfetadas(api_, d->comando);
    pendentes_ = true;
    break;
  case isc_info_sql_stmt_ddl:
  case isc_info_sql_stmt_set_generator:
    r.tipo = TipoComando::Definicao;
    pendentes_ = true;
    break;
  case isc_info_sql_stmt_exec_procedure:
    r.tipo = TipoComando::Procedimento;
    pendentes_ = true;
    break;
  // A savepoint does not mark changes as pending.
  case isc_info_sql_stmt_savepoint:
    r.tipo = TipoComando::Outro;
    break;
  // Any other statement type counts as a change.
  default:
    r.tipo = TipoComando::Outro;
    pendentes_ = true;
    break;
  }
  return r;
}
