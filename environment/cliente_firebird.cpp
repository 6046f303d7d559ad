/*
 * Loads the Firebird client library at run time and resolves four of its functions into a
 * FuncoesFirebird table. It uses them to attach to a database, ask for user names, page size and
 * version, and detach. ClienteFirebird owns the library and the table. ConexaoFirebird holds only
 * a reference to the client, so the client must outlive every connection made from it.
 * ConsultarServidorFirebird keeps one client per process behind a mutex and runs each query on its
 * own shared_ptr copy, outside the lock.
 */
#include "environment/cliente_firebird.h"

#include "comum/bloco_firebird.h"

#include "comum/tokens.h"
#include "plataforma/arquivos.h"
#include "plataforma/biblioteca.h"
#include "plataforma/instalacao.h"
#include "plataforma/texto.h"

#include <ibase.h>

#include <cstring>
#include <mutex>
#include <vector>

// As funções da biblioteca, com os tipos do ibase.h.
struct FuncoesFirebird
{
  decltype(&isc_attach_database) attach = nullptr;
  decltype(&isc_database_info) info = nullptr;
  decltype(&isc_detach_database) detach = nullptr;
  decltype(&fb_interpret) interpret = nullptr;
};

namespace {

template <typename F> void Resolver(const BibliotecaDinamica& b, const char* nome, F& funcao)
{
  // The pointer type comes from the field's decltype of the ibase.h prototype, so every later call
  // through the table is type-checked against the real declaration.
  funcao = reinterpret_cast<F>(b.Simbolo(nome));
}

// Os itens do status, como o Firebird os escreve: uma linha cada.
std::string TextoDoStatus(const FuncoesFirebird& f, const ISC_STATUS* status)
{
  std::string texto;
  const ISC_STATUS* p = status;
  char linha[1024];
  // fb_interpret moves p past the status items it consumed and returns the length of the text it
  // wrote; a return of 0 ends the loop. Each message is decoded from the local code page and
  // joined with CR LF.
  while (f.interpret(linha, sizeof linha, &p) > 0)
    AcrescentarTexto(texto, DecodificarTextoLocal(linha), "\r\n");
  // A status with no interpretable item still gives the caller a non-empty message.
  return texto.empty() ? "Erro do Firebird sem texto" : texto;
}

// A alça da conexão fica guardada num inteiro: o cabeçalho público não inclui o ibase.h.
static_assert(sizeof(isc_db_handle) <= sizeof(std::uintptr_t), "alça maior que um ponteiro");
isc_db_handle Alca(std::uintptr_t guardada)
{
  // memcpy copies exactly sizeof(isc_db_handle) bytes, so this works whether the handle type is an
  // integer or a pointer; the static_assert above guarantees that it fits.
  isc_db_handle alca{};
  std::memcpy(&alca, &guardada, sizeof alca);
  return alca;
}
std::uintptr_t Guardar(isc_db_handle alca)
{
  // Starting from 0 keeps the unused upper bytes zero, so a null handle becomes 0, the value the
  // connection treats as disconnected.
  std::uintptr_t guardada = 0;
  std::memcpy(&guardada, &alca, sizeof alca);
  return guardada;
}

// Um texto de até 255 bytes no bloco de parâmetros.
void AcrescentarParametro(std::string& dpb, char item, const std::string& valor, const char* nome)
{
  // AcrescentarTextoAoBloco returns false when the value does not fit the one-byte length of a DPB
  // item.
  if (!AcrescentarTextoAoBloco(dpb, item, valor))
    throw ErroFirebird(std::string(nome) + " longo demais: até 255 bytes");
}

} // namespace

std::shared_ptr<const ClienteFirebird> ClienteFirebird::Carregar()
{
  const auto carregar = [] {
    return std::make_shared<const ClienteFirebird>(std::make_unique<BibliotecaDinamica>(kBibliotecaConsulta));
  };
  // A failed load is retried only when a copied library can stand in. Otherwise `throw;` rethrows
  // the first error unchanged, and after a copy the error of the second load propagates.
  try {
    return carregar();
  } catch (const ErroBiblioteca&) {
    // Só onde a consulta usa outro nome (gds32.dll): a fbclient.dll ao lado do programa o supre.
    const std::string pasta = PastaDoPrograma();
    const std::string origem = pasta + kBibliotecaCliente;
    // With equal names there is nothing to copy from; a missing source or a failed copy also
    // rethrows the original error.
    if (std::string(kBibliotecaConsulta) == kBibliotecaCliente || !ArquivoExiste(origem) ||
        !CopiarArquivo(origem, pasta + kBibliotecaConsulta, false))
      throw;
  }
  return carregar();
}

// The table is allocated here so that the public header can forward-declare FuncoesFirebird
// without including ibase.h.
ClienteFirebird::ClienteFirebird(std::unique_ptr<BibliotecaDinamica> biblioteca)
    : biblioteca_(std::move(biblioteca))
    , f_(std::make_unique<FuncoesFirebird>())
{
  Resolver(*biblioteca_, "isc_attach_database", f_->attach);
  Resolver(*biblioteca_, "isc_database_info", f_->info);
  Resolver(*biblioteca_, "isc_detach_database", f_->detach);
  Resolver(*biblioteca_, "fb_interpret", f_->interpret);
}

ClienteFirebird::~ClienteFirebird() = default;

RespostaServidor ClienteFirebird::Consultar(const std::string& banco, const std::string& usuario,
                                            const std::string& senha) const
{
  // Desconectar is called explicitly so that a detach failure raises ErroFirebird. If Informacoes
  // throws, the destructor detaches instead and its error is ignored.
  ConexaoFirebird conexao(*this, banco, usuario, senha);
  const RespostaServidor resposta = conexao.Informacoes();
  conexao.Desconectar();
  return resposta;
}

ConexaoFirebird::ConexaoFirebird(const ClienteFirebird& cliente, const std::string& banco,
                                 const std::string& usuario, const std::string& senha)
    : cliente_(cliente)
{
  // isc_attach_database takes the name length as a short, so 32767 is the largest length that
  // casts without loss.
  if (banco.size() > 32767)
    throw ErroFirebird("Nome do banco longo demais");
  // The DPB starts with its version byte, followed by clusters of item, length byte and value.
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  AcrescentarParametro(dpb, isc_dpb_user_name, usuario, "Usuário");
  AcrescentarParametro(dpb, isc_dpb_password, senha, "Senha");
  // Um servidor que não responde não pode prender a janela por minutos.
  const std::int32_t limite = 10;
  // The timeout is a 4-byte little-endian integer: 10 seconds gives 0A 00 00 00.
  dpb += static_cast<char>(isc_dpb_connect_timeout);
  dpb += static_cast<char>(4);
  for (int i = 0; i < 4; ++i)
    dpb += static_cast<char>((limite >> (8 * i)) & 0xFF);
  // O nome vai em UTF-8, o texto do núcleo; o servidor o converte para o do sistema dele.
  dpb += static_cast<char>(isc_dpb_utf8_filename);
  // A zero-length value: the item only marks the name as UTF-8.
  dpb += static_cast<char>(0);

  ISC_STATUS_ARRAY status{};
  isc_db_handle alca = 0;
  if (cliente_.f_->attach(status, static_cast<short>(banco.size()), banco.data(), &alca,
                          static_cast<short>(dpb.size()), dpb.data()) != 0)
    throw ErroFirebird(TextoDoStatus(*cliente_.f_, status));
  // The handle is stored only after a successful attach. If the constructor throws, the destructor
  // never runs and nothing is detached.
  alca_ = Guardar(alca);
}

ConexaoFirebird::~ConexaoFirebird()
{
  // 0 means Desconectar already detached, so the destructor never detaches twice.
  if (alca_ == 0)
    return;
  ISC_STATUS_ARRAY status{};
  isc_db_handle alca = Alca(alca_);
  cliente_.f_->detach(status, &alca);
}

void ConexaoFirebird::Desconectar()
{
  ISC_STATUS_ARRAY status{};
  isc_db_handle alca = Alca(alca_);
  if (cliente_.f_->detach(status, &alca) != 0)
    throw ErroFirebird(TextoDoStatus(*cliente_.f_, status));
  // alca_ is cleared only after a successful detach, so after a failure the destructor tries once
  // more.
  alca_ = 0;
}

RespostaServidor ConexaoFirebird::Informacoes() const
{
  static const char itens[] = {isc_info_user_names, isc_info_page_size, isc_info_version};
  // Uma entrada por conexão: com muitas o espaço pode faltar, e a resposta vem truncada.
  for (const std::size_t tamanho : {std::size_t{4096}, std::size_t{32767}}) {
    std::vector<char> buffer(tamanho);
    ISC_STATUS_ARRAY status{};
    isc_db_handle alca = Alca(alca_);
    if (cliente_.f_->info(status, &alca, static_cast<short>(sizeof itens), itens,
                          static_cast<short>(buffer.size()), buffer.data()) != 0)
      throw ErroFirebird(TextoDoStatus(*cliente_.f_, status));
    RespostaServidor r;
    bool truncada = false;
    for (std::size_t p = 0; p < buffer.size();) {
      const unsigned char item = static_cast<unsigned char>(buffer[p]);
      if (item == isc_info_end)
        break;
      if (item == isc_info_truncated) {
        truncada = true;
        break;
      }
      if (p + 3 > buffer.size())
        break;
      // Each cluster is an item byte, a 2-byte length and n data bytes. For a 4-byte page size the
      // cursor moves 3 + 4 = 7 bytes. The two checks around here stop parsing before any read
      // would pass the buffer.
      const std::size_t n = static_cast<std::size_t>(InteiroFirebird(&buffer[p + 1], 2)) & 0xFFFF;
      const char* dados = &buffer[p + 3];
      if (p + 3 + n > buffer.size())
        break;
      if (item == isc_info_user_names) {
        // The server sends one isc_info_user_names entry per attachment, so the entries are
        // counted rather than parsed.
        ++r.conexoes;
      } else if (item == isc_info_page_size) {
        r.tamanhoPagina = InteiroFirebird(dados, n);
      } else if (item == isc_info_version && n >= 2) {
        // Quantas linhas, e cada uma com o seu tamanho; a primeira é a do servidor.
        const std::size_t t = static_cast<unsigned char>(dados[1]);
        // dados[0] is the line count and dados[1] the length of the first line. With {2, 5,
        // 'a','b','c','d','e', ...} the first five text bytes are taken, and min keeps a bad
        // length within n.
        r.versao = DecodificarTextoLocal(std::string(dados + 2, std::min(t, n - 2)));
      }
      p += 3 + n;
    }
    // A truncated answer is retried only once. At 32767 the partial result is returned with
    // whatever was counted.
    if (!truncada || tamanho == 32767)
      return r;
  }
  return {};
}

RespostaServidor ConsultarServidorFirebird(const std::string& banco, const std::string& usuario,
                                           const std::string& senha)
{
  static std::mutex trava;
  static std::shared_ptr<const ClienteFirebird> cliente;
  // The static client stays null after a failed load, so the next call tries again. Copying the
  // shared_ptr under the lock lets the slow query run unlocked while the client stays alive.
  std::shared_ptr<const ClienteFirebird> c;
  {
    std::lock_guard<std::mutex> guarda(trava);
    if (!cliente)
      cliente = ClienteFirebird::Carregar();
    c = cliente;
  }
  return c->Consultar(banco, usuario, senha);
}
