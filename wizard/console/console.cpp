/*
 * Runs the wizard's actions from the command line, without a window. ExecutarConsole parses the
 * arguments and fills the same form fields the window would. It checks that the files exist, reads
 * the password, then drives Assistente through ConsoleAssistente and turns each result or
 * exception into an exit code. ConsoleAssistente prints memo lines and messages to the output
 * stream. While a tool runs and standard error is a terminal, it also redraws a progress line on
 * the error stream. "firebird-conf" and "copiar-udfs" branch off before any Assistente is built.
 */
#include "wizard/console/console.h"

#include "environment/console/firebird_conf.h"
#include "environment/nUtilCopiarUDFs.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"
#include "plataforma/processo.h"
#include "plataforma/terminal.h"
#include "wizard/assistente.h"
#include "wizard/ferramentas.h"
#include "wizard/local_banco.h"

#include "plataforma/utf.h"
#include "wizard/progresso.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

// Printed to the output stream for --help or -h. It describes the options and exit codes to the
// operator, so it has to be kept in step with the parser and the return values in ExecutarConsole.
const char* const kAjuda =
    "Uso: salvabase-cli ACAO LOCAL [opções]\n"
    "     salvabase-cli copiar-udfs\n"
    "     salvabase-cli firebird-conf [opções]\n"
    "\n"
    "As ações do Salvabase sem janela, com o mesmo relatório que o memo da janela mostra.\n"
    "\n"
    "Ações:\n"
    "  verificar    valida o banco com gfix; sai com 1 se ele tem problema e com 3 se o gfix não\n"
    "               conseguiu validá-lo (banco aberto pelo servidor, arquivo que não é banco)\n"
    "  recuperar    guarda uma cópia do banco (xANTES_REPARO.fdb), repara com gfix, faz backup com\n"
    "               gbak (até três tentativas, cada vez mais tolerantes) e restaura num banco novo\n"
    "               ao lado (xNOVO.fdb); o banco original nunca é movido nem apagado\n"
    "  arrumar      a recuperação direto, sem o alinhamento de versões nem a guarda dos arquivos\n"
    "  reconstruir  backup e restauração no mesmo caminho, com o banco anterior guardado como\n"
    "               xVELHO.fdb; num local remoto (servidor[/porta]:caminho), backup e banco novo\n"
    "               ficam na pasta do programa; num backup, o mesmo que restaurar\n"
    "  copia-segura backup e restauração num nome livre ao lado (x_1.fdb, x_2.fdb...)\n"
    "  restaurar    restaura um backup (.fbk ou .gbk) em x.fdb ou x.gdb ao lado; um banco que\n"
    "               já esteja lá vai para o nome livre (x_1.fdb)\n"
    "  copiar-udfs  copia as bibliotecas UDF da pasta udf_<plataforma> ao lado do programa para a\n"
    "               pasta de UDFs do servidor, sem sobrescrever nenhuma; sai com 1 se alguma falhou\n"
    "  firebird-conf propõe (e, com --salvar, grava) as configurações do firebird.conf pela memória,\n"
    "               pelos processadores e pelos usuários; opções em salvabase-cli firebird-conf --help\n"
    "\n"
    "LOCAL é o caminho do banco (.fdb, .gdb) ou do backup; um nome sem pasta é procurado ao lado do\n"
    "programa. Nada é apagado: arquivos de execuções anteriores vão para nomes livres. Toda\n"
    "restauração escreve num arquivo .salvabase-incompleto, que só toma o nome final quando o gbak\n"
    "termina bem. Antes de mexer em qualquer arquivo, as pastas têm de aceitar escrita e ter espaço\n"
    "(o dobro do banco; o triplo com a cópia antes do reparo). Uma segunda execução sobre o mesmo\n"
    "banco é recusada.\n"
    "\n"
    "Opções:\n"
    "  --gfix CAMINHO        o gfix (padrão: o da instalação do Firebird, ao lado do programa ou no PATH)\n"
    "  --gbak CAMINHO        o gbak (mesma procura)\n"
    "  --usuario NOME        usuário passado às ferramentas (padrão: SYSDBA)\n"
    "  --page-size TAMANHO   manter, 4096, 8192 ou 16384 na restauração (padrão: 8192)\n"
    "  --sem-copia           recuperar sem guardar antes a cópia do banco\n"
    "  --help                mostra esta ajuda\n"
    "\n"
    "A senha vem da variável ISC_PASSWORD; sem ela é pedida no terminal, sem eco (Enter vazio usa\n"
    "a senha padrão do arquivo salvabase-padroes.conf ao lado do programa). Ela nunca aparece no\n"
    "relatório nem nos argumentos das ferramentas.\n"
    "\n"
    "Ctrl-C (ou SIGTERM, SIGHUP) para a ferramenta, apaga o que a execução criou, devolve cada\n"
    "arquivo que ela moveu e sai com 130.\n"
    "\n"
    "Saída: 0 sucesso; 1 a base tem problema, não pôde ser recuperada ou uma cópia falhou;\n"
    "2 uso errado, arquivo ausente, versões que não conferem, ferramenta que não pôde ser iniciada,\n"
    "pasta sem escrita ou sem espaço, ou outra execução no mesmo banco; 3 a base não pôde ser\n"
    "verificada; 130 interrompido.\n";

// Drops only a CR that is directly followed by LF, so the wizard's CR LF texts print as plain
// lines on a terminal; a lone CR is kept. Example: "a\r\nb\r" becomes "a\nb\r".
std::string ParaTerminal(std::string texto)
{
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i)
    if (!(texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n'))
      r += texto[i];
  return r;
}

// The console side of InterfaceAssistente. The fields are fixed when it is built, and LerCampos
// returns that same copy on every call. It has no cursor, answer selection or repaint, so the base
// class's empty versions apply.
class ConsoleAssistente : public InterfaceAssistente
{
public:
  ConsoleAssistente(CamposAssistente campos, std::ostream& saida, std::ostream& erros)
      : campos_(std::move(campos))
      , saida_(saida)
      , erros_(erros)
  {
  }
  // In the terminal case, the tool runs on this thread while a second thread shows the step and
  // the last line the tool printed. Both threads share cauda and fim under m.
  SaidaComando RodarFerramenta(const LinhaComando& linha, const PassoEmCurso& passo) override
  {
    // Sem terminal (um arquivo, um canal, um script) nada além do relatório.
    if (!SaidaDeErroEhTerminal())
      return InterfaceAssistente::RodarFerramenta(linha, passo);
    std::mutex m;
    std::condition_variable acabou;
    bool fim = false;
    std::string cauda;
    OpcoesExecucao opcoes = linha.Opcoes();
    // Called with each chunk the tool writes. Once the tail passes 4096 bytes, only its last 1024
    // are kept. This keeps memory bounded while still keeping the latest line for the progress
    // text.
    opcoes.aoLer = [&](const char* dados, std::size_t n) {
      std::lock_guard<std::mutex> trava(m);
      cauda.append(dados, n);
      if (cauda.size() > 4096)
        cauda.erase(0, cauda.size() - 1024);
    };
    const Relogio::time_point inicio = Relogio::now();
    // Uma linha reescrita no lugar a cada meio segundo, cortada na largura do terminal.
    std::thread progresso([&] {
      std::unique_lock<std::mutex> trava(m);
      do {
        std::u32string texto =
            Utf8ParaU32(TextoProgresso(passo, inicio, Relogio::now(), UltimaLinhaDe(cauda)));
        // Cut to one column less than the width so the terminal does not wrap. The cut is made on
        // code points, so a multibyte UTF-8 character is never split.
        texto.resize(std::min<std::size_t>(texto.size(), static_cast<std::size_t>(LarguraTerminal() - 1)));
        erros_ << "\r" << U32ParaUtf8(texto) << "\x1b[K" << std::flush;
      } while (!acabou.wait_for(trava, std::chrono::milliseconds(500), [&] { return fim; }));
      erros_ << "\r\x1b[K" << std::flush;
    });
    // Sets fim under the lock so the wait's predicate cannot miss it, then wakes and joins the
    // thread. It runs on both the normal and the exception path: destroying a joinable std::thread
    // calls std::terminate.
    const auto parar = [&] {
      {
        std::lock_guard<std::mutex> trava(m);
        fim = true;
      }
      acabou.notify_all();
      progresso.join();
    };
    try {
      SaidaComando saida = ExecutarComando(linha.programa, linha.argumentos, opcoes);
      parar();
      return saida;
    } catch (...) {
      parar();
      throw;
    }
  }
  CamposAssistente LerCampos() override { return campos_; }
  void AcrescentarMemo(const std::string& linha) override { saida_ << ParaTerminal(linha) << std::endl; }
  void DefinirMemo(const std::string& texto) override { AcrescentarMemo(texto); }
  // Every message is printed like a memo line and counted. CopiarUDFs reads the count to decide
  // its exit code.
  void Mensagem(const std::string& texto, Icone) override
  {
    AcrescentarMemo(texto);
    ++mensagens_;
  }
  int mensagens() const { return mensagens_; }

private:
  CamposAssistente campos_;
  std::ostream& saida_;
  std::ostream& erros_;
  int mensagens_ = 0;
};

// Thrown only while the arguments are checked. Its text is printed with a pointer to --help, and
// the exit code is kSaidaUso.
struct Uso
{
  std::string erro;
};

// Cada cópia que falha é uma mensagem; qualquer falha dá saída 1.
int CopiarUDFs(std::ostream& saida, std::ostream& erros)
{
  // Copying the UDFs reads no form fields, so the console is built with empty ones. Any exception
  // from the copy prints its text and gives kSaidaProblema.
  ConsoleAssistente console({}, saida, erros);
  try {
    TnCopiarUDFs copiar(console);
    copiar.Executar();
  } catch (const std::exception& e) {
    erros << e.what() << std::endl;
    return kSaidaProblema;
  }
  return console.mensagens() == 0 ? kSaidaSucesso : kSaidaProblema;
}

} // namespace

// Options may come anywhere. The first other argument is the action, the second is LOCAL, and a
// third is a usage error. valor() consumes the following argument, so a trailing "--gbak" fails
// with "falta o valor de --gbak". Help returns at once, even when other arguments are wrong.
int ExecutarConsole(const std::vector<std::string>& argumentos, std::ostream& saida, std::ostream& erros)
{
  if (!argumentos.empty() && argumentos.front() == "firebird-conf")
    return ExecutarFirebirdConf({argumentos.begin() + 1, argumentos.end()}, saida, erros);
  std::string acao, local, gfix, gbak, usuario = kUsuarioPadrao;
  int pageSize = kIndicePageSizePadrao;
  bool copia = true;
  try {
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
      const std::string& a = argumentos[i];
      const auto valor = [&]() -> std::string {
        if (i + 1 >= argumentos.size())
          throw Uso{"falta o valor de " + a};
        return argumentos[++i];
      };
      if (a == "--help" || a == "-h") {
        saida << kAjuda;
        return kSaidaSucesso;
      } else if (a == "--gfix") {
        gfix = valor();
      } else if (a == "--gbak") {
        gbak = valor();
      } else if (a == "--usuario") {
        usuario = valor();
      } else if (a == "--sem-copia") {
        copia = false;
      } else if (a == "--page-size") {
        // A negative index means the text is none of the accepted sizes.
        pageSize = IndicePageSizeDoConsole(valor());
        if (pageSize < 0)
          throw Uso{"--page-size aceita manter, 4096, 8192 ou 16384"};
      } else if (acao.empty()) {
        acao = a;
      } else if (local.empty()) {
        local = a;
      } else {
        throw Uso{"argumento a mais: " + a};
      }
    }
    // The action is checked only after the whole loop, so "salvabase-cli X.fdb verificar" takes
    // X.fdb as the action and fails here.
    if (acao != "verificar" && acao != "recuperar" && acao != "arrumar" && acao != "reconstruir" &&
        acao != "copia-segura" && acao != "restaurar" && acao != "copiar-udfs")
      throw Uso{acao.empty() ? "falta a ação" : "ação desconhecida: " + acao};
    if (acao == "copiar-udfs" && !local.empty())
      throw Uso{"copiar-udfs não recebe LOCAL"};
    if (local.empty() && acao != "copiar-udfs")
      throw Uso{"falta o LOCAL do banco"};
    if (acao == "restaurar" && !EhBackup(local))
      throw Uso{"restaurar pede um backup (.fbk ou .gbk)"};
    if (acao == "copia-segura" && EhBackup(local))
      throw Uso{"copia-segura só funciona para base de dados"};
  } catch (const Uso& u) {
    erros << "salvabase-cli: " << u.erro << "\n(salvabase-cli --help explica o uso)" << std::endl;
    return kSaidaUso;
  }

  if (acao == "copiar-udfs")
    return CopiarUDFs(saida, erros);

  // Os mesmos padrões da janela: ferramentas na pasta bin do Firebird, ao lado do programa ou no PATH.
  const std::string pastaBin = PastaBinFirebird(ObterDiretorioFirebird());
  CamposAssistente campos;
  // A LOCAL with no folder is looked up through LocalizarArquivo. The tools are found the same way
  // unless --gfix or --gbak gave a path.
  campos.gdb = LocalizarArquivo(local, pastaBin);
  campos.gfix = gfix.empty() ? LocalizarArquivo(NomeGfix(), pastaBin) : gfix;
  campos.gbak = gbak.empty() ? LocalizarArquivo(NomeGbak(), pastaBin) : gbak;
  campos.usuario = usuario;
  campos.indicePageSize = pageSize;
  campos.copiaAntesDoReparo = copia;
  // Como na janela: a guarda da página Arquivos exige o banco; "Arrumar" e a reconstrução fazem as
  // suas próprias verificações (um local remoto não é arquivo desta máquina).
  const bool comGuarda = acao == "verificar" || acao == "recuperar";
  // gfix and gbak must always exist. The database must exist only for verificar and recuperar,
  // because the other actions accept a remote LOCAL or a backup and check it themselves.
  for (const std::string* arquivo : {&campos.gdb, &campos.gfix, &campos.gbak}) {
    if (arquivo == &campos.gdb && !comGuarda)
      continue;
    if (!ArquivoExiste(*arquivo)) {
      erros << "Arquivo " << *arquivo << " não existe." << std::endl;
      return kSaidaUso;
    }
  }
  // The password is read only after every check above has passed, so a usage error never prompts
  // for it.
  campos.senha = SenhaDoConsole(usuario);

  ConsoleAssistente console(campos, saida, erros);
  // An interruption already requested at this point, for example during the password prompt, ends
  // the run before any file is touched.
  if (InterrupcaoPedida()) {
    console.AcrescentarMemo("Interrompido");
    return kSaidaInterrompido;
  }
  Assistente assistente(console);
  try {
    // arrumar skips VerificarVersoes. Any result other than Restaurado, including
    // RestauravelPeloSuporte, exits with kSaidaProblema.
    if (acao == "arrumar")
      return assistente.Arrumar() == ResultadoRecuperacao::Restaurado ? kSaidaSucesso : kSaidaProblema;
    if (acao == "reconstruir" || acao == "copia-segura" || acao == "restaurar") {
      const bool copia = acao == "copia-segura";
      // Both restaurar and reconstruir pass the Reconstruir button. Assistente tells them apart by
      // whether LOCAL is a backup, which the checks above already enforced.
      switch (assistente.Reconstruir(copia ? BotaoReconstrucao::CopiaSegura : BotaoReconstrucao::Reconstruir,
                                     copia ? "&Copia segura" : "&Reconstruir ou restaurar")) {
      case ResultadoReconstrucao::Reconstruido:
        return kSaidaSucesso;
      // A wrong tool version or a missing file counts as a usage problem (2). A failed backup or
      // restore counts as a failed action (1).
      case ResultadoReconstrucao::VersaoIncorreta:
      case ResultadoReconstrucao::ArquivoNaoExiste:
        return kSaidaUso;
      default:
        return kSaidaProblema;
      }
    }
    // O mesmo alinhamento de versões que a janela faz ao sair da página Arquivos.
    if (!assistente.VerificarVersoes())
      return kSaidaUso;
    // If recuperar gets past the version alignment, it falls through to the same Arrumar call
    // after this block.
    if (acao == "verificar") {
      switch (assistente.Verificar()) {
      case ResultadoVerificacao::SemErro:
        return kSaidaSucesso;
      case ResultadoVerificacao::ComProblema:
        return kSaidaProblema;
      case ResultadoVerificacao::NaoVerificada:
        break;
      }
      return kSaidaNaoVerificada;
    }
    // A mesma entrada de "Arrumar": a recuperação do banco nomeado, sem verificação antes.
    return assistente.Arrumar() == ResultadoRecuperacao::Restaurado ? kSaidaSucesso : kSaidaProblema;
  } catch (const ErroInterrompido&) {
    // A ação já parou a ferramenta e pôs de volta o que moveu; o relatório diz o quê.
    console.AcrescentarMemo("Interrompido");
    return kSaidaInterrompido;
  } catch (const ErroAssistente& e) {
    // ErroAssistente derives from std::runtime_error, so it must be caught before std::exception
    // below. Otherwise refusals such as a locked database or a full folder would exit with
    // kSaidaProblema instead of kSaidaUso.
    erros << e.what() << std::endl;
    return kSaidaUso;
  } catch (const ErroIniciarProcesso& e) {
    erros << e.what() << std::endl;
    return kSaidaUso;
  } catch (const std::exception& e) {
    // Any other standard exception ends the action as a failure, not as a usage error.
    erros << e.what() << std::endl;
    return kSaidaProblema;
  }
}
