/*
 * Runs the firebird-conf console command: it parses the arguments into Opcoes, fills any input not
 * given from LerDadosMaquina, prints the current firebird.conf, can ask the server for the page
 * size, then passes EntradasCalculo to a Conselheiro and prints its proposed lines, saving them
 * with --salvar. Usage errors are thrown as Uso by LerOpcoes, Inteiro and MarcasCPUs, and only
 * ExecutarFirebirdConf catches them, turning them into kSaidaErroUso. The steps run in a fixed
 * order. The server kind is settled before the CPU marks. The firebird.conf is read before the
 * query so its port can be used. The proposal is computed before SalvarConfiguracoes is called.
 */
#include "environment/console/firebird_conf.h"

#include "comum/padroes.h"
#include "comum/tokens.h"
#include "environment/conselheiro.h"
#include "environment/numeros.h"
#include "plataforma/arquivos.h"
#include "plataforma/processo.h"
#include "plataforma/terminal.h"

#include <ostream>

const char* const kAjudaFirebirdConf =
    "Uso: salvabase-cli firebird-conf [opções]\n"
    "\n"
    "Propõe as configurações do servidor Firebird (firebird.conf) que o botão \"Firebird.Conf\" da\n"
    "janela propõe: cache de páginas, memória de ordenação, memória de travas e processadores.\n"
    "Mostra a configuração atual, a resposta do servidor (com --banco) e as linhas propostas.\n"
    "\n"
    "Entradas (padrão: os dados desta máquina e da instalação do Firebird):\n"
    "  --memoria MB          memória total em MB (padrão: a desta máquina)\n"
    "  --perc P              percentual da memória para o Firebird, 62.5 ou 62,5 (padrão: 50; 80 com\n"
    "                        --dedicado)\n"
    "  --dedicado            a máquina serve só ao Firebird: 80 % e todos os processadores\n"
    "  --cpus N              processadores lógicos (padrão: os desta máquina)\n"
    "  --usar 2,3,4          processadores a usar, contados de 1 (padrão: todos menos o primeiro, que\n"
    "                        fica para o sistema; todos no Classic, dedicado ou com um processador só)\n"
    "  --classic | --super   o tipo do servidor (padrão: pela instalação: bin/fb_inet_server é Classic,\n"
    "                        bin/fbserver não; sem eles, o ServerMode do firebird.conf)\n"
    "  --usuarios U          quantidade de usuários (obrigatório)\n"
    "  --page-size N         tamanho de página do banco: 4096, 8192 ou 16384\n"
    "  --banco LOCAL         ou pergunta o tamanho de página ao servidor, pelo banco LOCAL (o caminho\n"
    "                        no servidor); mostra também a versão e as outras conexões\n"
    "  --servidor NOME       servidor da consulta (padrão: LocalHost; vazio: o banco é aberto direto)\n"
    "  --porta N             porta da consulta (padrão: RemoteServicePort do firebird.conf, ou 3050)\n"
    "  --usuario NOME        usuário da consulta (padrão: SYSDBA)\n"
    "  --arquivo CONF        o firebird.conf (padrão: o da raiz do Firebird; um link é seguido)\n"
    "  --salvar              faz o backup do firebird.conf ao lado dele (firebirdbkAAMMDDhhmmsszzz.conf)\n"
    "                        e grava a proposta; o servidor precisa ser reiniciado depois\n"
    "  --help                mostra esta ajuda\n"
    "\n"
    "A senha da consulta vem da variável ISC_PASSWORD; sem ela é pedida no terminal, sem eco (Enter\n"
    "vazio usa a senha padrão do arquivo salvabase-padroes.conf ao lado do programa).\n"
    "\n"
    "Saída: 0 com proposta (gravada, com --salvar); 1 sem proposta (diz qual entrada falta);\n"
    "2 uso errado, firebird.conf ausente ou que não pôde ser lido ou gravado.\n";

namespace {

// A usage error with its message. It is not a std::exception, so only the catch on Uso around
// option parsing handles it.
struct Uso
{
  std::string erro;
};

struct Opcoes
{
  // servidor starts as kServidorLocal. An explicit --servidor with an empty value stays empty,
  // which the help describes as opening the database directly.
  std::string memoria, perc, cpus, usar, usuarios, pageSize, banco, servidor = kServidorLocal, porta, usuario,
                                                                    arquivo;
  // The tem* flags record that an option was given, so ExecutarFirebirdConf takes the option's
  // value instead of the machine's or the file's.
  bool dedicado = false, salvar = false, temPerc = false, temCpus = false, temUsar = false, temPorta = false,
       temMemoria = false, temArquivo = false;
  // Set only by LerOpcoes: 1 for --classic, 0 for --super.
  int classic = -1; // -1: pela instalação
};

// Returns the 32-bit value or throws Uso naming the option and the text, e.g. "--cpus pede um
// número inteiro: x".
std::int32_t Inteiro(const std::string& opcao, const std::string& valor)
{
  std::int32_t n = 0;
  if (!LerInteiro32(valor, n))
    throw Uso{opcao + " pede um número inteiro: " + valor};
  return n;
}

// Reads the arguments left to right. A repeated value option keeps its last value; --classic and
// --super are the only pair that conflicts. --help never reaches here.
Opcoes LerOpcoes(const std::vector<std::string>& argumentos)
{
  Opcoes o;
  // Set before the loop so --usuario can replace it.
  o.usuario = kUsuarioPadrao;
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const std::string& a = argumentos[i];
    // valor takes the next argument and advances i, so the loop skips it. The next argument is
    // taken even when it starts with "--": "--banco --salvar" uses "--salvar" as the path.
    const auto valor = [&]() -> std::string {
      if (i + 1 >= argumentos.size())
        throw Uso{"falta o valor de " + a};
      return argumentos[++i];
    };
    if (a == "--memoria") {
      o.memoria = valor();
      o.temMemoria = true;
      // Called only to validate the value; the text itself is what goes into the calculation.
      Inteiro(a, o.memoria);
    } else if (a == "--perc") {
      o.perc = valor();
      o.temPerc = true;
      // Na linha de comando valem o ponto e a vírgula.
      for (char& c : o.perc)
        c = c == ',' ? '.' : c;
      // The value is only checked here. After the comma swap, "62,5" is "62.5", which matches
      // separadorDecimal '.' set later.
      long double p = 0;
      if (!LerDecimal(o.perc, '.', p))
        throw Uso{"--perc pede um número: " + o.perc};
    } else if (a == "--dedicado") {
      o.dedicado = true;
    } else if (a == "--cpus") {
      o.cpus = valor();
      o.temCpus = true;
      // Zero or a negative count is rejected here; NomesCPUs would give an empty list for it.
      if (Inteiro(a, o.cpus) < 1)
        throw Uso{"--cpus pede ao menos 1"};
    } else if (a == "--usar") {
      o.usar = valor();
      o.temUsar = true;
    } else if (a == "--classic" || a == "--super") {
      const int c = a == "--classic" ? 1 : 0;
      // Repeating the same flag is accepted; only mixing the two throws.
      if (o.classic >= 0 && o.classic != c)
        throw Uso{"--classic e --super não vão juntos"};
      o.classic = c;
    } else if (a == "--usuarios") {
      o.usuarios = valor();
      // Validated only. Zero passes here; on Classic the calculation reports UsuariosClassic.
      Inteiro(a, o.usuarios);
    } else if (a == "--page-size") {
      o.pageSize = valor();
      // The check compares exact text, so "04096" is rejected.
      if (o.pageSize != "4096" && o.pageSize != "8192" && o.pageSize != "16384")
        throw Uso{"--page-size aceita 4096, 8192 ou 16384"};
    } else if (a == "--banco") {
      o.banco = valor();
      if (o.banco.empty())
        throw Uso{"--banco pede o caminho do banco"};
    } else if (a == "--servidor") {
      o.servidor = valor();
    } else if (a == "--porta") {
      o.porta = valor();
      o.temPorta = true;
    } else if (a == "--usuario") {
      o.usuario = valor();
    } else if (a == "--arquivo") {
      o.arquivo = valor();
      o.temArquivo = true;
    } else if (a == "--salvar") {
      o.salvar = true;
    } else {
      throw Uso{"argumento desconhecido: " + a};
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (!o.pageSize.empty() && !o.banco.empty())
    throw Uso{"--page-size e --banco são alternativas: dê uma só"};
  return o;
}

// As marcas de --usar (posições de 1), ou as padrão.
std::vector<bool> MarcasCPUs(const Opcoes& o, std::size_t n, bool classic)
{
  // Starts with n false entries. Without --usar each gets the MarcarCPU default: n=4, not Classic,
  // not dedicated gives false, true, true, true.
  std::vector<bool> marcas(n);
  if (!o.temUsar) {
    for (std::size_t i = 0; i < n; ++i)
      marcas[i] = MarcarCPU(i, n, classic, o.dedicado);
    return marcas;
  }
  // Positions count from 1, repeats mark again, and unlisted entries stay false: "2,3" with n=4
  // gives false, true, true, false. A position outside 1..n throws.
  for (const std::string& item : SepararTexto(o.usar, ",")) {
    const std::int32_t posicao = Inteiro("--usar", item);
    if (posicao < 1 || static_cast<std::size_t>(posicao) > n)
      throw Uso{"--usar: não há o processador " + item + " (são " + std::to_string(n) + ")"};
    marcas[static_cast<std::size_t>(posicao - 1)] = true;
  }
  return marcas;
}

// Conselheiro texts (rotulo, erro) use CR LF between lines; each line is printed with the indent
// in front.
void ImprimirLinhas(std::ostream& saida, const std::string& texto, const char* recuo)
{
  for (const std::string& linha : SepararTexto(texto, "\r\n"))
    saida << recuo << linha << "\n";
}

} // namespace

int ExecutarFirebirdConf(const std::vector<std::string>& argumentos, std::ostream& saida, std::ostream& erros)
{
  // Scanned before parsing, so --help wins even beside a bad argument and exits with 0.
  for (const std::string& a : argumentos) {
    if (a == "--help" || a == "-h") {
      saida << kAjudaFirebirdConf;
      return kSaidaComProposta;
    }
  }
  Opcoes o;
  const DadosMaquina maquina = LerDadosMaquina();
  bool classic = false;
  std::vector<bool> marcas;
  try {
    o = LerOpcoes(argumentos);
    // An explicit flag wins. From the installation only Marcar means Classic; Manter and Desmarcar
    // both give false.
    classic = o.classic >= 0 ? o.classic == 1 : maquina.classic == MarcaClassic::Marcar;
    const std::string cpus = o.temCpus ? o.cpus : maquina.processadores;
    // The number of list entries comes from the count text, as in the window. It bounds the --usar
    // range check.
    marcas = MarcasCPUs(o, NomesCPUs(cpus).size(), classic);
  } catch (const Uso& u) {
    erros << "salvabase-cli firebird-conf: " << u.erro
          << "\n(salvabase-cli firebird-conf --help explica o uso)" << std::endl;
    return kSaidaErroUso;
  }

  Conselheiro conselheiro;
  // When this is empty, no configuration is read and --salvar fails below.
  const std::string arquivo = o.temArquivo ? o.arquivo : maquina.arquivoConf;
  std::string porta = o.porta;
  if (maquina.raiz.empty() && !o.temArquivo)
    saida << kTextoSemFirebird << "\n";
  if (!arquivo.empty()) {
    try {
      // Besides the printed label, this fills the conselheiro's Ant and Ix fields that
      // SalvarConfiguracoes later checks before writing. ErroSistema for an unreadable file goes
      // to the catch below.
      const LeituraConfiguracao atual = conselheiro.LerConfiguracaoAtual(arquivo, classic);
      if (atual.existe) {
        saida << "Configuração atual (" << arquivo << "):\n";
        ImprimirLinhas(saida, atual.rotulo, "  ");
        if (!o.temPorta)
          porta = atual.porta;
      } else {
        saida << "Configuração atual: " << arquivo << " não existe.\n";
      }
    } catch (const std::exception& e) {
      erros << e.what() << std::endl;
      return kSaidaErroUso;
    }
  }
  // Checked before the query, so no password is asked when saving cannot happen.
  if (o.salvar && (arquivo.empty() || !ArquivoExiste(arquivo))) {
    erros << "Para salvar é preciso o firebird.conf: "
          << (arquivo.empty() ? "dê o caminho com --arquivo." : arquivo + " não existe.") << std::endl;
    return kSaidaErroUso;
  }

  std::string pageSize = o.pageSize;
  // The default reason. The query below replaces it when the server fails or reports an unusable
  // size.
  std::string semPageSize = "o tamanho de página (--page-size, ou --banco para perguntar ao servidor)";
  if (!o.banco.empty()) {
    CamposConexao campos{o.servidor, porta, o.banco, o.usuario, SenhaDoConsole(o.usuario)};
    // true as naoSeiEscolhido turns off the rule against repeating a query, so the server is
    // always asked.
    const ResultadoConsulta r = conselheiro.ConsultarServidor(campos, true);
    saida << "Servidor: " << r.nomeBanco << "\n";
    if (!r.conectou) {
      ImprimirLinhas(saida, r.erro, "  ");
      semPageSize = "o tamanho de página: o servidor não respondeu";
    } else {
      saida << "  " << r.versao << "\n  Tamanho página: " << r.tamanhoPagina << "\n";
      if (!r.conectados.empty())
        saida << "  " << r.conectados << "\n";
      const std::string tamanho = std::to_string(r.tamanhoPagina);
      // Starts at 1 to skip "Não sei". A size such as 2048 matches nothing and leaves pageSize
      // empty.
      for (std::size_t i = 1; i < kItensPageSize.size(); ++i)
        if (tamanho == kItensPageSize[i])
          pageSize = tamanho;
      if (pageSize.empty())
        semPageSize = "o tamanho de página: o banco tem " + tamanho + ", e só 4096, 8192 ou 16384 servem";
    }
  }

  EntradasCalculo entradas;
  entradas.memoria = o.temMemoria ? o.memoria : maquina.memoriaMB;
  entradas.percentual = o.temPerc ? o.perc : PercentualPadrao(o.dedicado);
  // Always '.', because --perc had commas swapped and PercentualPadrao gives "50" or "80".
  entradas.separadorDecimal = '.';
  entradas.pageSize = pageSize;
  entradas.usuarios = o.usuarios;
  entradas.classic = classic;
  entradas.cpus = marcas;
  const ResultadoCalculo r = conselheiro.CalcularConfiguracao(entradas);
  if (!r.proposta) {
    std::string falta = TextoFalta(r.falta);
    // For the page size, the reason built above names the right option; for Usuarios, the option
    // name is added. Other reasons use TextoFalta as is.
    if (r.falta == Falta::PageSize)
      falta = semPageSize;
    else if (r.falta == Falta::Usuarios)
      falta += " (--usuarios)";
    erros << "Sem proposta: falta " << falta << "." << std::endl;
    return kSaidaSemProposta;
  }
  saida << "Configurações para o arquivo Firebird.Conf:\n";
  for (const std::string& linha : r.linhas)
    saida << linha << "\n";
  // Without --salvar the command ends here with 0, after printing.
  if (!o.salvar)
    return kSaidaComProposta;
  try {
    // The time names the backup. When the backup cannot be made, nothing is written and the error
    // gives exit 2.
    const std::string backup = conselheiro.SalvarConfiguracoes(arquivo, classic, HoraLocalAgora());
    // CaminhoReal shows where a link leads, since the write goes to the real file.
    saida << "Backup: " << backup << "\nGravado em " << CaminhoReal(arquivo)
          << ". Depois de salvar é necessário reiniciar o Banco." << std::endl;
  } catch (const std::exception& e) {
    erros << e.what() << std::endl;
    return kSaidaErroUso;
  }
  return kSaidaComProposta;
}
