/*
 * Proposes Firebird memory settings from total memory, a percentage, page size, user count and the
 * CPUs that are marked. It also reads the current values from firebird.conf, queries a running
 * server, and writes the proposal back after making a backup. Conselheiro carries state between
 * calls. CalcularConfiguracao fills the F* fields and sets proposta_ only when every input is
 * valid, while LerConfiguracaoAtual fills the FAnt* values and the Fix* line indices.
 * SalvarConfiguracoes refuses to run without a proposal and writes at the remembered lines, using
 * them only while they still hold their key.
 */
#include "environment/conselheiro.h"

#include "environment/arquivo_configuracao.h"
#include "environment/cliente_firebird.h"
#include "environment/numeros.h"
#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"
#include "plataforma/maquina.h"

#include <cmath>
#include <stdexcept>

const char* const kTextoVersao = "Versão: ";
const char* const kTextoSemFirebird = "Versão: Firebird não encontrado.";
const char* const kTextoAgoraTem = "Agora tem: ";
const char* const kServidorLocal = "LocalHost";
const char* const kNomeArquivoConf = "firebird.conf";
const std::vector<const char*> kItensPageSize = {"Não sei", "4096", "8192", "16384"};

namespace {

// Nenhuma máquina tem mais processadores lógicos que isto (o limite do Linux); um número digitado
// maior não pode travar a janela criando milhões de entradas.
constexpr std::int32_t kMaximoCPUs = 8192;

// n ÷ d arredondado ao inteiro mais próximo; os casos do cálculo (÷ 9) nunca caem no meio.
std::int64_t DividirArredondando(std::int64_t n, std::int64_t d)
{
  // d must be positive, and halves round away from zero. 14 ÷ 9 gives q 1, r 5, and 10 ≥ 9 yields
  // 2; -14 ÷ 9 gives q -1, r -5, so the result is -2.
  const std::int64_t q = n / d, r = n % d;
  if (2 * (r < 0 ? -r : r) >= d)
    return q + (n < 0 ? -1 : 1);
  return q;
}

// Case folding covers only ASCII a–z; other bytes must match exactly.
bool IgualSemCaixaAZ(const std::string& a, const std::string& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto m = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (m(a[i]) != m(b[i]))
      return false;
  }
  return true;
}

} // namespace

// The phrases are written to follow "falta " in the message of SalvarConfiguracoes; Nada gives an
// empty text.
std::string TextoFalta(Falta falta)
{
  switch (falta) {
  case Falta::Memoria:
    return "a memória total (MB)";
  case Falta::Percentual:
    return "o percentual para o Firebird";
  case Falta::PageSize:
    return "o tamanho de página";
  case Falta::Usuarios:
    return "a quantidade de usuários";
  case Falta::UsuariosClassic:
    return "a quantidade de usuários (no Classic, acima de 0)";
  case Falta::Processadores:
    return "ao menos um processador marcado";
  case Falta::Nada:
    break;
  }
  return {};
}

// Yields the key names TempBlockSize and TempCacheLimit.
std::string PrefixoChaveTemp(bool comCache)
{
  return comCache ? "TempCache" : "Temp";
}

std::string ListaCPUs(std::int64_t mascara)
{
  std::string lista;
  // Bit i is named CPU i+1, so a mask of 5 (bits 0 and 2) gives "CPU 1, CPU 3".
  for (int i = 0; mascara > 0 && i < 63; ++i)
    if (mascara & (std::int64_t{1} << i))
      lista += (lista.empty() ? "CPU " : ", CPU ") + std::to_string(i + 1);
  return lista;
}

bool MarcarCPU(std::size_t i, std::size_t n, bool classic, bool dedicado)
{
  // Every CPU is marked for Classic, for a dedicated machine or for a single CPU; otherwise only
  // the first CPU (i 0) stays unmarked.
  return classic || dedicado || n == 1 || i > 0;
}

std::vector<std::string> NomesCPUs(const std::string& quantidade)
{
  std::int32_t n = 0;
  // Text that is not a number, or a count of zero or less, gives an empty list; the count is
  // capped at kMaximoCPUs.
  if (!LerInteiro32(quantidade, n))
    n = 0;
  std::vector<std::string> nomes;
  for (std::int32_t i = 1; i <= std::min(n, kMaximoCPUs); ++i)
    nomes.push_back("CPU " + std::to_string(i));
  return nomes;
}

std::string RotuloMemoriaFB(const std::string& memoria, const std::string& percentual)
{
  std::int32_t a = 0, b = 0;
  if (!LerInteiro32(memoria, a) || !LerInteiro32(percentual, b))
    return {};
  // The product is taken in 64 bits before dividing, so it cannot overflow: 8192 MB at 80 gives
  // 655360 / 100 = "6553 MB".
  return std::to_string(static_cast<std::int64_t>(a) * b / 100) + " MB";
}

std::string PercentualPadrao(bool dedicado)
{
  return dedicado ? "80" : "50";
}

MarcaClassic TipoServidor(const std::string& pasta)
{
  const std::string bin = pasta + kSeparadorPasta + "bin" + kSeparadorPasta;
  // The executables are checked before firebird.conf, and fbserver first, so fbserver wins when
  // both are present. A missing or unreadable conf keeps the current mark, and an absent
  // ServerMode unmarks.
  if (ArquivoExiste(bin + "fbserver" + kSufixoExecutavel))
    return MarcaClassic::Desmarcar;
  if (ArquivoExiste(bin + "fb_inet_server" + kSufixoExecutavel))
    return MarcaClassic::Marcar;
  const std::string conf = ComSeparadorFinal(pasta) + kNomeArquivoConf;
  if (!ArquivoExiste(conf))
    return MarcaClassic::Manter;
  std::string modo;
  try {
    modo = ArquivoConfiguracao::Ler(conf).LerTexto("ServerMode");
  } catch (const std::exception&) {
    return MarcaClassic::Manter;
  }
  // Os nomes que o firebird.conf do Firebird 3 aceita para os modos com cache por conexão.
  for (const char* classic : {"Classic", "MultiProcess", "SuperClassic", "ThreadedShared"})
    if (IgualSemCaixaAZ(modo, classic))
      return MarcaClassic::Marcar;
  return MarcaClassic::Desmarcar;
}

DadosMaquina LerDadosMaquina()
{
  DadosMaquina d;
  d.memoriaMB = std::to_string(MemoriaFisicaTotal() / 1024 / 1024);
  d.raiz = ObterDiretorioFirebird();
  if (!d.raiz.empty()) {
    // A pair of backslashes becomes one because p++ skips the second, so four in a row become two;
    // single backslashes pass through unchanged.
    for (std::size_t p = 0; p < d.raiz.size(); ++p)
      d.pasta +=
          d.raiz[p] == '\\' && p + 1 < d.raiz.size() && d.raiz[p + 1] == '\\' ? d.raiz[p++] : d.raiz[p];
    d.classic = TipoServidor(d.pasta);
    d.arquivoConf = ComSeparadorFinal(d.pasta) + kNomeArquivoConf;
  }
  d.processadores = std::to_string(ProcessadoresLogicos());
  return d;
}

ResultadoCalculo Conselheiro::CalcularConfiguracao(const EntradasCalculo& e)
{
  ResultadoCalculo r;
  proposta_ = false;
  // Each invalid input stops here with falta_ recorded and proposta_ false; F fields set before
  // the failure keep their partial values.
  const auto sem = [&](Falta falta) {
    falta_ = r.falta = falta;
    return r;
  };
  std::int32_t m = 0;
  if (!LerInteiro32(e.memoria, m))
    return sem(Falta::Memoria);
  // Up to 2^31 MB times 2^20 fits comfortably in 64 bits.
  const std::int64_t b = static_cast<std::int64_t>(m) * 1048576;
  long double p = 0;
  if (!LerDecimal(e.percentual, e.separadorDecimal, p))
    return sem(Falta::Percentual);
  // Precisão estendida, a divisão primeiro; arredondado ao par mais próximo (o modo padrão).
  const long double fExato = p / 100.0L * static_cast<long double>(b);
  // The negated comparison also rejects NaN and keeps llrint inside the int64 range.
  if (!(fExato > -9.2e18L && fExato < 9.2e18L))
    return sem(Falta::Percentual);
  const std::int64_t f = std::llrint(fExato);
  std::int32_t s = 0;
  // A zero page size would divide by zero just below.
  if (!LerInteiro32(e.pageSize, s) || s == 0)
    return sem(Falta::PageSize);
  // F ÷ 9 e 8F ÷ 9 sem passar de 64 bits, para qualquer memória.
  FDefaultDbCachePages = DividirArredondando(f, 9) / s;
  FSortMemUpperLimit = 8 * (f / 9) + DividirArredondando(8 * (f % 9), 9);
  FSortMemBlockSize = 1048576;
  std::int32_t u = 0;
  if (!LerInteiro32(e.usuarios, u))
    return sem(Falta::Usuarios);
  if (e.classic) {
    // Classic divides the cache among connections, so zero users would divide by zero.
    if (u == 0)
      return sem(Falta::UsuariosClassic);
    FDefaultDbCachePages /= u;
    FSortMemUpperLimit /= u;
  }
  // One MB plus one more for each whole ten users: 25 users give 3 MB.
  fLockMemSize = std::int64_t{1048576} * (u / 10) + 1048576;
  std::uint64_t mascara = 0;
  // Only the first 64 marks can fit the mask.
  for (std::size_t i = 0; i < e.cpus.size() && i < 64; ++i)
    if (e.cpus[i])
      mascara |= std::uint64_t{1} << i;
  FCpuAffinityMask = static_cast<std::int64_t>(mascara);
  if (FCpuAffinityMask == 0)
    return sem(Falta::Processadores);

  r.linhas.push_back("DefaultDbCachePages = " + std::to_string(FDefaultDbCachePages));
  r.linhas.push_back(PrefixoChaveTemp(false) + "BlockSize = " + std::to_string(FSortMemBlockSize));
  r.linhas.push_back(PrefixoChaveTemp(true) + "Limit = " + std::to_string(FSortMemUpperLimit));
  r.linhas.push_back("LockMemSize = " + std::to_string(fLockMemSize));
  // The CPU mask is left out for Classic; SalvarConfiguracoes skips it the same way.
  if (!e.classic)
    r.linhas.push_back("CpuAffinityMask = " + std::to_string(FCpuAffinityMask));
  // For the example above: 58254 · 8192 + 3817748708 = 4294965476 bytes, shown as 4095 MB. In
  // Classic each connection has its own share, so the total is multiplied back by the users.
  std::int64_t t = FDefaultDbCachePages * s + FSortMemUpperLimit;
  if (e.classic)
    t *= u;
  // The leading "#" makes the line a comment if it is ever pasted into firebird.conf.
  r.linhas.push_back("#Memoria Maxima: " + std::to_string(t) + " " + std::to_string(t / 1024 / 1024) + " MB");
  r.proposta = proposta_ = true;
  falta_ = Falta::Nada;
  return r;
}

LeituraConfiguracao Conselheiro::LerConfiguracaoAtual(const std::string& caminho, bool classic)
{
  LeituraConfiguracao l;
  // Without the file, existe stays false and the FAnt/Fix fields keep their earlier values.
  if (!ArquivoExiste(caminho))
    return l;
  l.existe = true;
  // Ler can throw; the exception leaves this method with the fields it has already filled.
  const ArquivoConfiguracao arquivo = ArquivoConfiguracao::Ler(caminho);
  const auto ler = [&](const std::string& chave, const char* padrao, std::int64_t& atual,
                       std::int64_t& indice) {
    const ChaveLida lida = arquivo.LerChave(chave, padrao);
    atual = lida.valor;
    indice = lida.indice;
    return lida.linhaExibicao;
  };
  // An absent key shows its default in the label and leaves its index at -1, so saving appends the
  // key.
  l.rotulo =
      ler("DefaultDbCachePages", classic ? "75" : "2048", FAntDefaultDbCachePages, FixDefaultDbCachePages);
  l.rotulo += "\r\n" + ler(PrefixoChaveTemp(false) + "BlockSize", "1048576", FAntSortMemBlockSize,
                           FixSortMemBlockSize);
  l.rotulo +=
      "\r\n" + ler(PrefixoChaveTemp(true) + "Limit", "67108864", FAntSortMemUpperLimit, FixSortMemUpperLimit);
  l.rotulo += "\r\n" + ler("LockMemSize", "1048576", FAntLockMemSize, FixLockMemSize);
  if (!classic) {
    l.rotulo += "\r\n" + ler("CpuAffinityMask", "1", FAntCpuAffinityMask, FixCpuAffinityMask);
    // The current mask is also shown as a list of CPU names after "#".
    l.rotulo += " #" + ListaCPUs(FAntCpuAffinityMask);
  }
  // The port is read only to fill l.porta; it is never written back.
  ler("RemoteServicePort", "3050", FAntRemoteServicePort, FixRemoteServicePort);
  l.porta = std::to_string(FAntRemoteServicePort);
  return l;
}

ResultadoConsulta Conselheiro::ConsultarServidor(const CamposConexao& c, bool naoSeiEscolhido)
{
  ResultadoConsulta r;
  std::string s = c.servidor;
  if (!c.porta.empty())
    s += "/" + c.porta;
  // With a server and a port the result is "server/port:file", for example
  // "LocalHost/3050:C:\db.fdb"; with no server it is just the file.
  r.nomeBanco = s.empty() ? c.arquivo : s + ":" + c.arquivo;
  // An unchanged triple skips the query and returns before pulada is cleared; choosing "Não sei"
  // always forces a new query.
  if (!naoSeiEscolhido && IgualSemCaixaAZ(r.nomeBanco, ultimoBanco_) &&
      IgualSemCaixaAZ(c.usuario, ultimoUsuario_) && IgualSemCaixaAZ(c.senha, ultimaSenha_))
    return r;
  r.pulada = false;
  // Lembrados antes de tentar: uma tentativa que falhou não se repete enquanto nada mudar.
  ultimoBanco_ = r.nomeBanco;
  ultimoUsuario_ = c.usuario;
  ultimaSenha_ = c.senha;
  RespostaServidor resposta;
  const auto consultar = [&] {
    try {
      resposta = ConsultarServidorFirebird(r.nomeBanco, c.usuario, c.senha);
      r.conectou = true;
    } catch (const std::exception& e) {
      r.erro = e.what();
    }
  };
  // After rodarConsulta returns, r.conectou is read, so the hook must have run consultar to
  // completion by then.
  if (rodarConsulta)
    rodarConsulta(consultar);
  else
    consultar();
  if (!r.conectou)
    return r;
  // The count includes this query's own connection, so only a second one is reported, as count
  // minus one.
  if (resposta.conexoes >= 2)
    r.conectados = kTextoAgoraTem + std::to_string(resposta.conexoes - 1);
  r.tamanhoPagina = resposta.tamanhoPagina;
  r.versao = kTextoVersao + resposta.versao;
  return r;
}

std::string Conselheiro::SalvarConfiguracoes(const std::string& caminho, bool classic, const HoraLocal& agora)
{
  // Sem proposta os campos têm zeros ou restos de um cálculo que falhou no meio: gravá-los estragaria
  // a configuração do servidor.
  if (!proposta_)
    throw std::runtime_error("Não há configuração proposta para salvar: falta " + TextoFalta(falta_) + ".");
  // Um link (o firebird.conf do Debian aponta para /etc/firebird) continua link: grava-se o arquivo
  // real, e o backup fica ao lado dele.
  const std::string real = CaminhoReal(caminho);
  const std::string backup = NomeBackup(real, agora);
  if (!CopiarArquivo(real, backup, true))
    LevantarUltimoErro("Não foi possível fazer o backup de \"" + caminho + "\" em \"" + backup + "\"");
  ArquivoConfiguracao arquivo = ArquivoConfiguracao::Ler(real);
  const auto gravar = [&](const std::string& chave, std::int64_t indice, std::int64_t valor) {
    // O arquivo pode ter mudado desde a leitura: a linha lembrada tem de ser ainda desta chave.
    const bool daChave = indice >= 0 && static_cast<std::uint64_t>(indice) < arquivo.QuantidadeLinhas() &&
                         LinhaDaChave(arquivo.Linha(static_cast<std::size_t>(indice)), chave) &&
                         arquivo.Linha(static_cast<std::size_t>(indice)).find('=') != std::string::npos;
    // A remembered line is used only while it still belongs to the key and has "="; otherwise the
    // key is searched again, and -1 appends it at the end.
    arquivo.GravarChave(chave, daChave ? indice : arquivo.LerChave(chave, "").indice, valor);
  };
  gravar("DefaultDbCachePages", FixDefaultDbCachePages, FDefaultDbCachePages);
  gravar(PrefixoChaveTemp(false) + "BlockSize", FixSortMemBlockSize, FSortMemBlockSize);
  gravar(PrefixoChaveTemp(true) + "Limit", FixSortMemUpperLimit, FSortMemUpperLimit);
  gravar("LockMemSize", FixLockMemSize, fLockMemSize);
  if (!classic)
    gravar("CpuAffinityMask", FixCpuAffinityMask, FCpuAffinityMask);
  // Every key has been written in memory before the file is replaced, in its original encoding and
  // line endings.
  SubstituirArquivo(real, arquivo.Bytes());
  return backup;
}
