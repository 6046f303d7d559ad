// Reconstrução, cópia segura e restauração de backup (backup e restauração com o gbak), e "Arrumar".
#include "comum/tokens.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/pastas.h"
#include "plataforma/texto.h"
#include "plataforma/trava.h"
#include "wizard/assistente.h"
#include "wizard/diario_arquivos.h"
#include "wizard/local_banco.h"
#include "wizard/nomes_arquivos.h"

// The fields are read first, so GuardaBackup and FGDBcp see the current form. Then "Sim" is
// preselected and the Recuperar page is shown before Recuperar runs.
ResultadoRecuperacao Assistente::Arrumar()
{
  campos_ = ui_.LerCampos();
  GuardaBackup();
  FGDBcp = campos_.gdb;
  ui_.SelecionarResposta(Resposta::Sim);
  ui_.MostrarPaginaRecuperar();
  return Recuperar();
}

ResultadoReconstrucao Assistente::Reconstruir(BotaoReconstrucao botao, const std::string& legenda)
{
  ui_.MostrarPaginaRecuperar();
  ui_.AcrescentarMemo("");
  ui_.AcrescentarMemo(legenda + " " + DataHoraLocal());
  // Versions are checked before any file is touched, so a mismatch leaves only a memo line.
  if (!VerificarVersoes()) {
    ui_.AcrescentarMemo("Versão incorreta.");
    return ResultadoReconstrucao::VersaoIncorreta;
  }
  const std::string L = campos_.gdb;
  const Conta conta{campos_.usuario, campos_.senha};
  FGDBcp = L;

  bool remoto = false;
  std::string servidor;
  // A location not found here must be server:path, or the action stops. For a remote location the
  // server is the text before the first ":".
  if (!ArquivoExiste(L)) {
    if (!EhLocalRemoto(L)) {
      const std::string m = "Arquivo não existe: " + L;
      ui_.AcrescentarMemo(m);
      ui_.RepintarMemo();
      ui_.Mensagem(m, Icone::Erro);
      return ResultadoReconstrucao::ArquivoNaoExiste;
    }
    std::string resto = L;
    servidor = RetirarToken(resto, ":");
    remoto = true;
  }

  // A .gbk or .fbk is restored directly under the same name with .gdb or .fdb. Anything else is
  // backed up first: "x.gdb" to "x.gbk", any other extension to ".fbk".
  bool backup = true;
  if (TemExtensao(L, ".gbk")) {
    FGBK = L;
    FGDBcp = MudarExtensao(L, ".gdb");
    backup = false;
  } else if (TemExtensao(L, ".fbk")) {
    FGBK = L;
    FGDBcp = MudarExtensao(L, ".fdb");
    backup = false;
  } else {
    FGBK = MudarExtensao(L, TemExtensao(L, ".gdb") ? ".gbk" : ".fbk");
  }
  if (remoto && !backup)
    throw ErroAssistente("não é possível restaurar um backup remoto");
  // A remote backup is written to the local working folder under its file name. Example:
  // "srv/3050:/db/x.fdb" becomes "/db/x.fbk", then working folder + "x.fbk".
  if (remoto) {
    if (servidor.find('/') != std::string::npos)
      FGBK = FGBK.substr(servidor.size() + 1);
    FGBK = PastaDeTrabalho() + ExtrairNomeArquivoBanco(FGBK);
  }

  // Onde o banco novo fica quando tudo dá certo.
  const bool reconstrucaoLocal = backup && !remoto && botao == BotaoReconstrucao::Reconstruir;
  // A direct restore targets FGDBcp, a remote one goes next to the local backup, a safe copy takes
  // a free name such as "x_1.fdb", and Reconstruir targets the original path.
  std::string destino;
  if (!backup)
    destino = FGDBcp;
  else if (remoto)
    destino = MudarExtensao(FGBK, TemExtensao(FGBK, ".fbk") ? ".fdb" : ".gdb");
  else if (botao == BotaoReconstrucao::CopiaSegura)
    destino = NomeLivre(L);
  else
    destino = L;

  // Uma execução por banco; e antes de mexer em qualquer arquivo, a pasta e o espaço.
  const auto trava = TravarBanco(FGDBcp);
  ComecarPassos(backup ? 2 : 1);
  DiarioArquivos diario([this](const std::string& linha) { Relatar(linha); });
  diario.ApagarSobra(NomeIncompleto(destino));
  std::uint64_t tamanho = 0;
  if (!remoto)
    TamanhoArquivo(L, tamanho);
  // Locally, twice the database (or backup) size is required. A remote database has no known size,
  // so 0 is asked.
  if (backup && !remoto)
    ExigirPasta(FGBK, 2 * tamanho, "o backup e a restauração");
  else if (backup)
    ExigirPasta(FGBK, 0, {});
  else
    ExigirPasta(destino, 2 * tamanho, "a restauração");
  // Files created locally take the permission mask of the original.
  mascara_ = remoto ? kSemMascara : MascaraParaCriarComo(L);

  if (backup) {
    // An existing backup and its log are moved out of the way, and the new ones are recorded as
    // created by this run.
    for (const std::string& anterior : {FGBK, FGBK + ".log"})
      if (!diario.Afastar(anterior))
        LevantarUltimoErro("Não foi possível mover \"" + anterior + "\"");
    diario.Criado(FGBK);
    diario.Criado(FGBK + ".log");
    LinhaComando linha = LinhaGbakBackup(campos_.gbak, {}, FGDBcp, FGBK, conta);
    linha.mascaraCriacao = mascara_;
    ProximoPasso(linha.ferramenta, FGBK + ".log", FGBK);
    MostrarPasso("Gbak backup. Aguarde...", linha);
    const std::string erro = RodarGbak(linha, FGBK + ".log");
    if (!erro.empty()) {
      const std::string m = "Impossível fazer backup:\r\n\r\n" + erro;
      MostrarResultado(m);
      diario.Confirmar();
      ui_.Mensagem(m, Icone::Erro);
      return ResultadoReconstrucao::FalhaBackup;
    }
    MostrarResultado("Backup em " + FGBK);
  }

  const std::string log = destino + ".log";
  if (!diario.Afastar(log))
    LevantarUltimoErro("Não foi possível mover \"" + log + "\"");
  ui_.AcrescentarMemo("");
  FGDBnw = destino;
  // The restore writes to NomeIncompleto(destino). Only after it succeeds is the file renamed
  // below.
  const std::string erro = Restaurar("Gbak restaurar. Aguarde...", false, destino, log, diario);
  if (!erro.empty()) {
    // Nada do operador mudou de lugar: o banco continua no seu caminho, e o que o gbak deixou sumiu.
    const std::string m = "Impossível recuperar:\r\n\r\n" + erro;
    MostrarResultado(m);
    ui_.AcrescentarMemo(" fim " + DataHoraLocal());
    diario.Confirmar();
    ui_.Mensagem(m, Icone::Erro);
    return ResultadoReconstrucao::FalhaRestauracao;
  }

  // O banco novo está completo: só agora ele toma o seu lugar, por renomeações que nunca sobrescrevem.
  const std::string incompleto = NomeIncompleto(destino);
  // O dono e o modo vêm do banco que o novo substitui; sem ele, do que foi restaurado.
  const std::string modelo = ArquivoExiste(destino) ? destino : (remoto ? std::string() : L);
  if (!modelo.empty())
    AjustarComoOriginal(modelo, incompleto);
  // Reconstruir moves the original aside, for example "dados.fdb" to "dadosVELHO.fdb", after
  // moving any earlier VELHO file away, so L is free for the new database.
  if (reconstrucaoLocal) {
    const std::string velho = MudarExtensao(L, TemExtensao(L, ".fdb") ? "VELHO.fdb" : "VELHO.gdb");
    if (!diario.Afastar(velho))
      LevantarUltimoErro("Não foi possível mover \"" + velho + "\"");
    if (!diario.Mover(L, velho))
      LevantarUltimoErro("Não foi possível mover \"" + L + "\"");
    MostrarResultado("Arquivo original em:" + velho);
  } else if (botao == BotaoReconstrucao::CopiaSegura && backup) {
    // A cópia segura nunca toma um nome que apareceu no meio tempo.
    if (ArquivoExiste(destino))
      destino = NomeLivre(L);
  } else if (!diario.Afastar(destino)) {
    LevantarUltimoErro("Não foi possível mover \"" + destino + "\"");
  }
  // The restored database takes its final name only here.
  if (!diario.Mover(incompleto, destino))
    LevantarUltimoErro("Não foi possível dar ao banco restaurado o nome \"" + destino + "\"");
  diario.Confirmar();

  // FGDBnw is set again because a safe copy may have picked a new free name.
  FGDBnw = destino;
  const std::string m = "Banco de dados reconstruido em: " + FGDBnw;
  MostrarResultado(m);
  // The restored line counts are read from the restore log only after success.
  RelatarLinhasRestauradas(log);
  ui_.AcrescentarMemo(" fim " + DataHoraLocal());
  ui_.Mensagem(m, Icone::Nenhum);
  return ResultadoReconstrucao::Reconstruido;
}
