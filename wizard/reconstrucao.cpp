// Reconstrução, cópia segura e restauração de backup (backup e restauração com o gbak), e "Arrumar".
#include "comum/tokens.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/texto.h"
#include "wizard/assistente.h"
#include "wizard/local_banco.h"
#include "wizard/nomes_arquivos.h"

namespace {

// Um arquivo de uma execução anterior sai do caminho para o seu nome livre; nunca é apagado.
bool AfastarParaNomeLivre(const std::string& arquivo)
{
  return !ArquivoExiste(arquivo) || MoverArquivo(arquivo, NomeLivre(arquivo));
}

} // namespace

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
  if (!VerificarVersoes()) {
    ui_.AcrescentarMemo("Versão incorreta.");
    return ResultadoReconstrucao::VersaoIncorreta;
  }
  const std::string L = campos_.gdb;
  const Conta conta{campos_.usuario, campos_.senha};
  FGDBcp = L;

  bool remoto = false;
  std::string servidor;
  if (!ArquivoExiste(L)) {
    std::string resto = L;
    servidor = RetirarToken(resto, ":");
    // Um caractere antes do ":" é letra de unidade; um caminho que começa pela raiz também é local.
    const bool caminhoLocal = servidor.size() < 2 || L[0] == '/' || L[0] == '\\';
    if (caminhoLocal) {
      const std::string m = "Arquivo não existe: " + L;
      ui_.AcrescentarMemo(m);
      ui_.RepintarMemo();
      ui_.Mensagem(m, Icone::Erro);
      return ResultadoReconstrucao::ArquivoNaoExiste;
    }
    remoto = true;
  }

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

  if (!backup) {
    FGDBnw = FGDBcp;
  } else {
    if (remoto) {
      if (servidor.find('/') != std::string::npos)
        FGBK = FGBK.substr(servidor.size() + 1);
      FGBK = PastaDoPrograma() + ExtrairNomeArquivoBanco(FGBK);
    }
    AfastarParaNomeLivre(FGBK);
    AfastarParaNomeLivre(FGBK + ".log");
    const LinhaComando linha = LinhaGbakBackup(campos_.gbak, {}, FGDBcp, FGBK, conta);
    MostrarPasso("Gbak backup. Aguarde...", linha);
    const std::string erro = RodarComLog(linha, FGBK + ".log");
    if (!erro.empty()) {
      const std::string m = "Impossível fazer backup:\r\n\r\n" + erro;
      MostrarResultado(m);
      ui_.Mensagem(m, Icone::Erro);
      return ResultadoReconstrucao::FalhaBackup;
    }
    MostrarResultado("Backup em " + FGBK);
  }

  const bool reconstrucaoLocal = backup && !remoto && botao == BotaoReconstrucao::Reconstruir;
  if (remoto)
    FGDBnw = MudarExtensao(FGBK, TemExtensao(FGBK, ".fbk") ? ".fdb" : ".gdb");
  else if (backup && botao == BotaoReconstrucao::CopiaSegura)
    FGDBnw = NomeLivre(L);
  else if (reconstrucaoLocal)
    FGDBnw = MudarExtensao(L, TemExtensao(L, ".fdb") ? "VELHO.fdb" : "VELHO.gdb");
  if (!AfastarParaNomeLivre(FGDBnw))
    LevantarUltimoErro("Não foi possível mover \"" + FGDBnw + "\"");
  std::string original;
  if (reconstrucaoLocal) {
    if (!MoverArquivo(L, FGDBnw))
      LevantarUltimoErro("Não foi possível mover \"" + L + "\"");
    original = FGDBnw;
    MostrarResultado("Arquivo original em:" + FGDBnw);
    FGDBnw = L;
  }
  AfastarParaNomeLivre(FGDBnw + ".log");
  ui_.AcrescentarMemo("");

  const LinhaComando restauracao =
      LinhaGbakRestaurar(campos_.gbak, false, FGBK, FGDBnw, conta, OpcaoPageSize());
  MostrarPasso("Gbak restaurar. Aguarde...", restauracao);
  std::string erro;
  try {
    erro = RodarComLog(restauracao, FGDBnw + ".log");
  } catch (...) {
    if (!original.empty())
      DevolverOriginal(original, L);
    throw;
  }
  if (erro.empty()) {
    const std::string m = "Banco de dados reconstruido em: " + FGDBnw;
    MostrarResultado(m);
    ui_.AcrescentarMemo(" fim " + DataHoraLocal());
    ui_.Mensagem(m, Icone::Nenhum);
    return ResultadoReconstrucao::Reconstruido;
  }
  const std::string m = "Impossível recuperar:\r\n\r\n" + erro;
  MostrarResultado(m);
  if (!original.empty())
    DevolverOriginal(original, L);
  ui_.AcrescentarMemo(" fim " + DataHoraLocal());
  ui_.Mensagem(m, Icone::Erro);
  return ResultadoReconstrucao::FalhaRestauracao;
}

void Assistente::DevolverOriginal(const std::string& guardado, const std::string& local)
{
  // O caminho de produção nunca fica com um banco restaurado pela metade: o que o gbak deixou vai
  // para um nome livre e o original volta ao seu lugar.
  if (ArquivoExiste(local)) {
    const std::string incompleto = NomeLivre(local);
    if (!MoverArquivo(local, incompleto))
      LevantarUltimoErro("Não foi possível mover o banco incompleto \"" + local + "\"");
    ui_.AcrescentarMemo("Banco incompleto da restauração movido para: " + incompleto);
  }
  if (!MoverArquivo(guardado, local))
    LevantarUltimoErro("Não foi possível devolver \"" + guardado + "\" a \"" + local + "\"");
  ui_.AcrescentarMemo("Arquivo original de volta em: " + local);
}
