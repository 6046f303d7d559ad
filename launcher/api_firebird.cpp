/*
 * Loads the Firebird client library at run time and resolves each needed C API entry point, by
 * name, into a FuncoesFirebird table. ApiFirebird::Erro turns a status vector into an ErroSql that
 * carries the interpreted text, SQLCODE, SQLSTATE and the gds codes. ErroSql::ConexaoPerdida
 * checks those codes against a fixed list. ConexaoDireta attaches in its constructor and detaches
 * in its destructor. It keeps only a reference to the ApiFirebird, so that object must outlive
 * every connection made from it.
 */
#include "launcher/api_firebird.h"

#include "comum/bloco_firebird.h"

#include "launcher/funcoes_firebird.h"
#include "plataforma/biblioteca.h"
#include "plataforma/texto.h"

#include <algorithm>

namespace {

template <typename F> void Resolver(const BibliotecaDinamica& b, const char* nome, F& funcao)
{
  // The declared type of each FuncoesFirebird field decides the pointer type the symbol is cast
  // to.
  funcao = reinterpret_cast<F>(b.Simbolo(nome));
}

// Códigos de uma conexão que caiu: depois deles a conexão não serve mais.
constexpr long kConexaoCaiu[] = {isc_network_error, isc_net_read_err,       isc_net_write_err,
                                 isc_conn_lost,     isc_lost_db_connection, isc_att_shutdown,
                                 isc_shutdown,      isc_bad_db_handle,      isc_shutdown_timeout};

// Um texto de até 255 bytes no bloco de parâmetros da conexão.
void AcrescentarParametro(std::string& dpb, char item, const std::string& valor, const char* nome)
{
  // The error message names the parameter that was too long, for example "Senha longo demais".
  if (!AcrescentarTextoAoBloco(dpb, item, valor))
    throw ErroSql(std::string(nome) + " longo demais: até 255 bytes");
}

} // namespace

ErroSql::ErroSql(const std::string& mensagem, long codigoSql, std::string estadoSql,
                 std::vector<long> codigos)
    : std::runtime_error(mensagem)
    , codigoSql_(codigoSql)
    , estadoSql_(std::move(estadoSql))
    , codigos_(std::move(codigos))
{
}

bool ErroSql::ConexaoPerdida() const
{
  // True when any gds code in the status is one of kConexaoCaiu, wherever it appears in the
  // vector.
  return std::any_of(codigos_.begin(), codigos_.end(), [](long c) {
    return std::find(std::begin(kConexaoCaiu), std::end(kConexaoCaiu), c) != std::end(kConexaoCaiu);
  });
}

ApiFirebird::ApiFirebird(const std::string& biblioteca)
    : biblioteca_(std::make_unique<BibliotecaDinamica>(biblioteca))
    , f_(std::make_unique<FuncoesFirebird>())
{
  const BibliotecaDinamica& b = *biblioteca_;
  FuncoesFirebird& f = *f_;
  Resolver(b, "isc_attach_database", f.attach);
  Resolver(b, "isc_detach_database", f.detach);
  Resolver(b, "fb_interpret", f.interpretar);
  Resolver(b, "isc_sqlcode", f.codigoSql);
  Resolver(b, "fb_sqlstate", f.estadoSql);
  Resolver(b, "isc_start_transaction", f.iniciar);
  Resolver(b, "isc_commit_transaction", f.confirmar);
  Resolver(b, "isc_commit_retaining", f.confirmarRetendo);
  Resolver(b, "isc_rollback_transaction", f.desfazer);
  Resolver(b, "isc_rollback_retaining", f.desfazerRetendo);
  Resolver(b, "isc_dsql_allocate_statement", f.alocar);
  Resolver(b, "isc_dsql_prepare", f.preparar);
  Resolver(b, "isc_dsql_describe", f.descrever);
  Resolver(b, "isc_dsql_sql_info", f.infoComando);
  Resolver(b, "isc_dsql_execute", f.executar);
  Resolver(b, "isc_dsql_execute2", f.executar2);
  Resolver(b, "isc_dsql_execute_immediate", f.executarImediato);
  Resolver(b, "isc_dsql_fetch", f.buscar);
  Resolver(b, "isc_dsql_free_statement", f.liberar);
  Resolver(b, "isc_open_blob2", f.abrirBlob);
  Resolver(b, "isc_get_segment", f.lerSegmento);
  Resolver(b, "isc_close_blob", f.fecharBlob);
}

ApiFirebird::~ApiFirebird() = default;

ErroSql ApiFirebird::Erro(const void* s) const
{
  const auto* status = static_cast<const ISC_STATUS*>(s);
  std::string texto;
  const ISC_STATUS* p = status;
  char linha[1024];
  // fb_interpret moves p forward through the status vector and returns a positive length while
  // messages remain. Each message becomes one line, decoded from the local encoding.
  while (f_->interpretar(linha, sizeof linha, &p) > 0) {
    if (!texto.empty())
      texto += '\n';
    texto += DecodificarTextoLocal(linha);
  }
  std::vector<long> codigos;
  // The status vector is a sequence of type/value pairs; an isc_arg_cstring entry takes three
  // slots (type, length, pointer). The walk stops at isc_arg_end or at the array length.
  for (std::size_t i = 0; i < ISC_STATUS_LENGTH && status[i] != isc_arg_end;) {
    const ISC_STATUS tipo = status[i];
    if (tipo == isc_arg_gds)
      codigos.push_back(static_cast<long>(status[i + 1]));
    i += tipo == isc_arg_cstring ? 3 : 2;
  }
  char estado[FB_SQLSTATE_SIZE] = {};
  f_->estadoSql(estado, status);
  // A status with no interpretable text still produces a non-empty message.
  return ErroSql(texto.empty() ? "Erro do Firebird sem texto" : texto,
                 static_cast<long>(f_->codigoSql(status)), estado, std::move(codigos));
}

ConexaoDireta::ConexaoDireta(const ApiFirebird& api, const std::string& local, const std::string& usuario,
                             const std::string& senha, int segundos)
    : api_(api)
{
  // The length is passed to attach as a short, so the limit is 32767.
  if (local.size() > 32767)
    throw ErroSql("Nome do banco longo demais");
  // The parameter block starts with its version byte, followed by user name, password, and the
  // UTF8 character set every time.
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  AcrescentarParametro(dpb, isc_dpb_user_name, usuario, "Usuário");
  AcrescentarParametro(dpb, isc_dpb_password, senha, "Senha");
  AcrescentarParametro(dpb, isc_dpb_lc_ctype, "UTF8", "Conjunto de caracteres");
  // The timeout item is added only for positive values; 0 leaves the server's own setting in
  // place.
  if (segundos > 0)
    AcrescentarParametro(dpb, isc_dpb_config, "ConnectionTimeout=" + std::to_string(segundos),
                         "Configuração");
  ISC_STATUS_ARRAY status{};
  isc_db_handle alca = 0;
  if (api_.f().attach(status, static_cast<short>(local.size()), local.data(), &alca,
                      static_cast<short>(dpb.size()), dpb.data()) != 0)
    throw api_.Erro(status);
  // The handle is stored as an integer and turned back with AlcaFirebird in the destructor.
  alca_ = GuardarAlca(alca);
}

ConexaoDireta::~ConexaoDireta()
{
  ISC_STATUS_ARRAY status{};
  isc_db_handle alca = AlcaFirebird(alca_);
  // The detach status is not checked, so the destructor never throws.
  api_.f().detach(status, &alca);
}
