#pragma once
// O conselheiro de configuração do servidor Firebird, sem janela: propõe DefaultDbCachePages,
// TempBlockSize, TempCacheLimit, LockMemSize e CpuAffinityMask pela memória, pelos processadores, pelo
// tipo de servidor, pelos usuários e pelo tamanho de página; lê e grava o firebird.conf e consulta o
// servidor. A janela TnfrmFirebirdConf e o salvabase-cli o dirigem.
#include "plataforma/texto.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern const char* const kTextoVersao;                // "Versão: "
extern const char* const kTextoSemFirebird;           // "Versão: Firebird não encontrado."
extern const char* const kTextoAgoraTem;              // "Agora tem: "
extern const char* const kServidorLocal;              // "LocalHost"
extern const char* const kNomeArquivoConf;            // "firebird.conf"
extern const std::vector<const char*> kItensPageSize; // "Não sei", "4096", "8192", "16384"

// "Temp", ou "Temp" e "Cache" com comCache: as chaves "TempBlockSize" e "TempCacheLimit".
std::string PrefixoChaveTemp(bool comCache);
// Os processadores da máscara: "CPU 2, CPU 3, CPU 4" para 14; vazio para 0 ou menos.
std::string ListaCPUs(std::int64_t mascara);
// A marca padrão da entrada i (de 0) numa lista de n: todas no Classic, num servidor dedicado ou com um
// só processador; senão todas menos a primeira, que fica para o sistema operacional.
bool MarcarCPU(std::size_t i, std::size_t n, bool classic, bool dedicado);
// As entradas da lista de processadores ("CPU 1", "CPU 2"...) pelo texto da quantidade; nenhuma quando
// não é um número positivo.
std::vector<std::string> NomesCPUs(const std::string& quantidade);
// O rótulo nLabelMemFB: memória × percentual div 100 e " MB"; vazio quando um dos dois não é inteiro.
std::string RotuloMemoriaFB(const std::string& memoria, const std::string& percentual);
// "80" num servidor dedicado, senão "50".
std::string PercentualPadrao(bool dedicado);

// O que fazer com "Firebird Classic?".
enum class MarcaClassic
{
  Manter,
  Marcar,
  Desmarcar
};
// O tipo de servidor pela pasta do Firebird: bin/fbserver desmarca, bin/fb_inet_server marca (os nomes
// do Firebird 2). Sem nenhum dos dois (o Firebird 3 tem um programa só), o ServerMode do firebird.conf
// da pasta: Classic e SuperClassic (o cache de páginas é por conexão) marcam, Super ou nenhum
// desmarcam. Sem o arquivo, mantém.
MarcaClassic TipoServidor(const std::string& pasta);

// Os dados desta máquina, na ordem em que a janela os põe nos campos.
struct DadosMaquina
{
  std::string memoriaMB; // a memória física total em MB
  std::string raiz;      // a raiz do Firebird; vazia quando não foi achado
  std::string pasta;     // a raiz com "\\" trocado por "\"
  MarcaClassic classic = MarcaClassic::Manter;
  std::string arquivoConf;   // a pasta, o separador e "firebird.conf"
  std::string processadores; // os processadores lógicos
};
DadosMaquina LerDadosMaquina();

// As entradas do cálculo, como os textos e as marcas da janela.
struct EntradasCalculo
{
  std::string memoria;    // MB
  std::string percentual; // com o separador decimal do usuário
  char separadorDecimal = '.';
  std::string pageSize; // o texto escolhido; vazio sem escolha
  std::string usuarios;
  bool classic = false;
  std::vector<bool> cpus; // as marcas da lista de processadores
};

// A entrada que falta ou não serve quando não há proposta.
enum class Falta
{
  Nada,
  Memoria,
  Percentual,
  PageSize,
  Usuarios,
  UsuariosClassic, // 0 usuários no Classic
  Processadores
};
// "a memória total (MB)", "o tamanho de página"...
std::string TextoFalta(Falta falta);

struct ResultadoCalculo
{
  bool proposta = false;
  std::vector<std::string> linhas; // as linhas do memo
  Falta falta = Falta::Nada;
};

struct LeituraConfiguracao
{
  bool existe = false; // sem o arquivo nada mais muda
  std::string rotulo;  // LabelCfgAtual, linhas separadas por CR LF
  std::string porta;   // RemoteServicePort
};

struct CamposConexao
{
  std::string servidor, porta, arquivo, usuario, senha;
};

struct ResultadoConsulta
{
  bool pulada = true;    // a regra de não repetir: nada mudou
  std::string nomeBanco; // servidor[/porta]:arquivo, ou só o arquivo
  bool conectou = false;
  std::string erro;       // o texto do Firebird (ou da carga da biblioteca)
  std::string conectados; // "Agora tem: n", ou vazio com nenhuma outra conexão
  std::int64_t tamanhoPagina = 0;
  std::string versao; // "Versão: " e a versão do servidor
};

class Conselheiro
{
public:
  // Calcula a proposta; sem ela (uma entrada que não é número, "Não sei", nenhum processador), as
  // linhas ficam vazias. Os campos já calculados antes da falha ficam com os valores novos.
  ResultadoCalculo CalcularConfiguracao(const EntradasCalculo& entradas);
  // Lê o firebird.conf nos campos "Ant" e "Ix". Levanta ErroSistema quando o arquivo existe mas não pode
  // ser lido.
  LeituraConfiguracao LerConfiguracaoAtual(const std::string& caminho, bool classic);
  // Consulta o servidor, a menos que banco, usuário e senha sejam os da última tentativa (sem
  // diferenciar maiúsculas) e "Não sei" não esteja escolhido.
  ResultadoConsulta ConsultarServidor(const CamposConexao& campos, bool naoSeiEscolhido);
  // Faz o backup (que falha quando já existe) e grava a proposta no arquivo real (um link é seguido),
  // de uma vez. Cada índice lembrado é conferido: uma linha que não é mais da chave nunca é
  // sobrescrita, a chave é procurada de novo e, sumida, acrescentada. Devolve o caminho do backup.
  // Levanta um erro sem proposta válida, ou ErroSistema sem backup (e então nada é gravado).
  std::string SalvarConfiguracoes(const std::string& caminho, bool classic, const HoraLocal& agora);

  bool TemProposta() const { return proposta_; }

  // Como esperar a consulta ao servidor (a janela continua pintada); vazio: na hora.
  std::function<void(const std::function<void()>&)> rodarConsulta;

  std::int64_t FDefaultDbCachePages = 0;
  std::int64_t FSortMemBlockSize = 0;
  std::int64_t FSortMemUpperLimit = 0;
  std::int64_t fLockMemSize = 0;
  std::int64_t FCpuAffinityMask = 0;
  std::int64_t FAntDefaultDbCachePages = 0, FAntSortMemBlockSize = 0, FAntSortMemUpperLimit = 0,
               FAntLockMemSize = 0, FAntCpuAffinityMask = 0, FAntRemoteServicePort = 0;
  std::int64_t FixDefaultDbCachePages = -1, FixSortMemBlockSize = -1, FixSortMemUpperLimit = -1,
               FixLockMemSize = -1, FixCpuAffinityMask = -1, FixRemoteServicePort = -1;

private:
  bool proposta_ = false;
  Falta falta_ = Falta::Memoria;
  // A última tentativa de conexão (DatabaseName, USER_NAME, PASSWORD): a regra de não repetir.
  std::string ultimoBanco_, ultimoUsuario_, ultimaSenha_;
};
