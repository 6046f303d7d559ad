#include "wizard/assistente.h"

#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"
#include "plataforma/trava.h"
#include "plataforma/versao.h"
#include "wizard/diario_arquivos.h"
#include "wizard/local_banco.h"
#include "wizard/nomes_arquivos.h"
#include "wizard/versoes.h"

#include <algorithm>

namespace {

// O cursor de espera volta ao normal por qualquer caminho, também por erro.
class CursorDeEspera
{
public:
  explicit CursorDeEspera(InterfaceAssistente& ui)
      : ui_(ui)
  {
    ui_.CursorEspera(true);
  }
  ~CursorDeEspera() { ui_.CursorEspera(false); }
  CursorDeEspera(const CursorDeEspera&) = delete;
  CursorDeEspera& operator=(const CursorDeEspera&) = delete;

private:
  InterfaceAssistente& ui_;
};

std::string Megabytes(std::uint64_t bytes)
{
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

std::string PastaDe(const std::string& arquivo)
{
  const std::string pasta = PastaDoArquivo(arquivo);
  return pasta.empty() ? std::string(".") : pasta;
}

} // namespace

SaidaComando InterfaceAssistente::RodarFerramenta(const LinhaComando& linha, const PassoEmCurso&)
{
  return ExecutarComando(linha.programa, linha.argumentos, linha.Opcoes());
}

Assistente::Assistente(InterfaceAssistente& ui)
    : ui_(ui)
{
}

Assistente::~Assistente() = default;

void Assistente::GuardaBackup() const
{
  if (EhBackup(campos_.gdb))
    throw ErroAssistente("Este recurso só funciona para base de dados, não bakcups");
}

std::unique_ptr<TravaProcesso> Assistente::TravarBanco(const std::string& local) const
{
  // Um local remoto não tem caminho real aqui: o próprio texto o nomeia.
  const std::string chave = EhLocalRemoto(local) ? local : CaminhoReal(local);
  auto trava = std::make_unique<TravaProcesso>(chave);
  if (!trava->obtida())
    throw ErroAssistente("Outra execução do Salvabase já trabalha em " + local);
  return trava;
}

void Assistente::ExigirPasta(const std::string& arquivoNaPasta, std::uint64_t necessario,
                             const std::string& paraQue) const
{
  const std::string pasta = PastaDe(arquivoNaPasta);
  if (!PodeEscreverNaPasta(pasta))
    throw ErroAssistente("Não é possível escrever em " + pasta + ": " + UltimoErroWindows() +
                         ". Nada foi alterado.");
  std::uint64_t livre = 0;
  if (necessario > 0 && EspacoLivre(pasta, livre) && livre < necessario)
    throw ErroAssistente("Falta espaço em " + pasta + ": " + paraQue + " pedem " + Megabytes(necessario) +
                         " e há " + Megabytes(livre) + " livres; faltam " + Megabytes(necessario - livre) +
                         ". Nada foi alterado.");
}

std::vector<std::string> Assistente::OpcaoPageSize() const
{
  return ArgumentosPageSize(campos_.indicePageSize);
}

void Assistente::Relatar(const std::string& linha)
{
  ui_.AcrescentarMemo(linha);
}

void Assistente::ComecarPassos(int total)
{
  passo_ = PassoEmCurso{};
  passo_.total = total;
}

void Assistente::ProximoPasso(const std::string& ferramenta, const std::string& log,
                              const std::string& arquivo)
{
  ++passo_.numero;
  passo_.total = std::max(passo_.total, passo_.numero);
  passo_.tentativa = 0;
  passo_.ferramenta = ferramenta;
  passo_.log = log;
  passo_.arquivo = arquivo;
}

void Assistente::MostrarPasso(const std::string& passo, const LinhaComando& linha)
{
  ui_.AcrescentarMemo(passo);
  ui_.AcrescentarMemo(linha.Exibir());
  ui_.RepintarMemo();
}

void Assistente::MostrarResultado(const std::string& texto)
{
  ui_.AcrescentarMemo("");
  ui_.AcrescentarMemo(texto);
}

std::string Assistente::RodarGbak(const LinhaComando& linha, const std::string& log)
{
  const SaidaComando saida = ui_.RodarFerramenta(linha, passo_);
  // Um código diferente de 0 (disco cheio, gbak morto) é falha, imprima ele o que imprimir.
  if (!saida.Terminou())
    return TextoDaFalha(saida, log, linha.ferramenta);
  return saida.texto + LerErrosLog(log);
}

std::string Assistente::TentarBackup(const std::vector<std::string>& chaves, int& tentativas)
{
  // Uma só tentativa: o gbak recusa um log que já existe, e a falha aparece no passo seguinte. O log
  // de uma execução anterior já foi afastado: este é desta.
  ApagarArquivo(FGBK + ".log");
  LinhaComando linha = LinhaGbakBackup(campos_.gbak, chaves, FGDBcp, FGBK, {campos_.usuario, campos_.senha});
  linha.mascaraCriacao = mascara_;
  ++tentativas;
  if (tentativas == 1)
    ProximoPasso(linha.ferramenta, FGBK + ".log", FGBK);
  passo_.tentativa = tentativas;
  MostrarPasso("Gbak backup tentativa(" + std::to_string(tentativas) + "). Aguarde...", linha);
  return RodarGbak(linha, FGBK + ".log");
}

std::string Assistente::Restaurar(const std::string& passo, bool semIndices, const std::string& destino,
                                  const std::string& log, DiarioArquivos& diario)
{
  // O gbak escreve num nome que diz que está incompleto; o destino só existe depois de ele terminar bem.
  const std::string incompleto = NomeIncompleto(destino);
  diario.Criado(incompleto);
  diario.Criado(log);
  LinhaComando linha = LinhaGbakRestaurar(campos_.gbak, semIndices, FGBK, incompleto,
                                          {campos_.usuario, campos_.senha}, OpcaoPageSize(), log);
  linha.mascaraCriacao = mascara_;
  ProximoPasso(linha.ferramenta, log, incompleto);
  MostrarPasso(passo, linha);
  std::string erro = RodarGbak(linha, log);
  if (erro.empty() && !ArquivoExiste(incompleto))
    erro = "gbak terminou sem criar " + incompleto;
  if (!erro.empty())
    ApagarComEspera(incompleto);
  return erro;
}

void Assistente::AjustarComoOriginal(const std::string& modelo, const std::string& novo) const
{
  // Rodando como root, o gbak cria o banco do root: o servidor, com o seu usuário, não o abriria.
  if (!CopiarDonoEModo(modelo, novo))
    ui_.AcrescentarMemo("Não foi possível dar a " + novo + " o dono e o modo de " + modelo + ": " +
                        UltimoErroWindows());
}

void Assistente::RelatarLinhasRestauradas(const std::string& log)
{
  std::vector<LinhasTabela> tabelas;
  try {
    tabelas = LerLinhasRestauradas(log);
  } catch (const std::exception&) {
    return;
  }
  if (tabelas.empty())
    return;
  long long total = 0;
  Relatar("Linhas restauradas por tabela:");
  for (const LinhasTabela& t : tabelas) {
    Relatar("  " + t.tabela + ": " + std::to_string(t.linhas));
    total += t.linhas;
  }
  Relatar("Total: " + std::to_string(total) + " linhas em " + std::to_string(tabelas.size()) + " tabela(s)");
}

void Assistente::GuardarCopiaAntesDoReparo()
{
  // A cópia nunca é desfeita nem apagada: depois de um reparo interrompido ela é o original.
  if (!campos_.copiaAntesDoReparo)
    return;
  if (EhLocalRemoto(FGDBcp)) {
    Relatar("Local remoto: sem cópia do banco antes do reparo.");
    return;
  }
  std::string copia = MudarExtensao(FGDBcp, "ANTES_REPARO" + ExtensaoLocal(FGDBcp));
  if (ArquivoExiste(copia))
    copia = NomeLivre(copia);
  Relatar("Copiando o banco antes do reparo. Aguarde...");
  ui_.RepintarMemo();
  if (!CopiarConteudo(FGDBcp, copia))
    LevantarUltimoErro("Não foi possível copiar o banco para \"" + copia + "\" antes do reparo");
  Relatar("Cópia do banco antes do reparo em: " + copia);
}

bool Assistente::VerificarVersoes()
{
  campos_ = ui_.LerCampos();
  bool resultado = true;
  const std::string G = ObterVersaoArquivo(campos_.gbak, false);
  const auto alinhar = [&](const std::string& alvo, const std::string& nomeNoAviso,
                           const std::string& atual) {
    if (VersoesIguais(atual, G))
      return;
    const std::string copia = ProcurarArqVerAproximada(G, alvo);
    if (copia.empty()) {
      ui_.Mensagem("A versão do arquivo " + nomeNoAviso + " é " + atual + "\r\n" + " e esperava-se " + G +
                       " que é a versão do arquivo " + campos_.gbak + ".\r\n\r\n" +
                       "Favor copiar a versão correta para o diretório do aplicativo.",
                   Icone::Aviso);
      resultado = false;
      return;
    }
    // Uma cópia da mesma versão do atual não mudaria nada: fica como está.
    if (!VersoesIguais(ObterVersaoArquivo(copia, false), atual))
      RenomearArqVerAproximada(alvo, copia, [this](const std::string& m) { ui_.Mensagem(m, Icone::Nenhum); });
  };
  alinhar(campos_.gfix, campos_.gfix, ObterVersaoArquivo(campos_.gfix, false));
  // A biblioteca é lida pelo nome nu, onde o carregador a acharia.
  alinhar(kBibliotecaCliente, kBibliotecaCliente, ObterVersaoArquivo(kBibliotecaCliente, false));
  return resultado;
}

ResultadoVerificacao Assistente::Verificar()
{
  campos_ = ui_.LerCampos();
  GuardaBackup();
  const auto trava = TravarBanco(campos_.gdb);
  SaidaComando saida;
  {
    CursorDeEspera cursor(ui_);
    ui_.SelecionarResposta(Resposta::Nenhuma);
    FGDBcp = campos_.gdb;
    const LinhaComando linha = LinhaGfixValidar(campos_.gfix, FGDBcp, {campos_.usuario, campos_.senha});
    ui_.AcrescentarMemo(linha.Exibir());
    ComecarPassos(1);
    ProximoPasso(linha.ferramenta, {}, {});
    saida = ui_.RodarFerramenta(linha, passo_);
  }
  if (!saida.Terminou()) {
    // O gfix não validou (banco aberto por outro motor, arquivo que não é banco, gfix morto): nem
    // limpo nem com problema, e nenhuma resposta sugerida; um reparo aqui não teria fundamento.
    ui_.Mensagem("Não foi possível verificar a base:\r\n\r\n" +
                     (saida.texto.empty() ? saida.ComoTerminou("gfix") : saida.texto),
                 Icone::Erro);
    return ResultadoVerificacao::NaoVerificada;
  }
  std::string resultado = saida.texto;
  const bool temErro = !resultado.empty();
  if (!temErro) {
    resultado = "Nenhum erro detectado na base. Caso responda que há erro, o sistema realizará um "
                "backup e restauração.";
    ui_.SelecionarResposta(Resposta::Nao);
  } else {
    resultado = "Esta base está com problema. Prossiga a recuperação!\r\n\r\n" + resultado;
    ui_.SelecionarResposta(Resposta::Sim);
  }
  ui_.Mensagem(resultado, Icone::Nenhum);
  return temErro ? ResultadoVerificacao::ComProblema : ResultadoVerificacao::SemErro;
}

ResultadoRecuperacao Assistente::Recuperar()
{
  campos_ = ui_.LerCampos();
  GuardaBackup();
  const auto trava = TravarBanco(FGDBcp);
  CursorDeEspera cursor(ui_);
  const Conta conta{campos_.usuario, campos_.senha};
  int tentativas = 0;
  // Reparo, backup e restauração; a restauração sem índices, se vier, é o quarto.
  ComecarPassos(3);

  ui_.DefinirMemo("Aguarde... tentanto recuperar.");
  ui_.RepintarMemo();
  // Os nomes vêm do texto do local; as ferramentas trabalham sobre FGDBcp.
  const std::string gdb = campos_.gdb;
  FGBK = NomeBackupRecuperacao(gdb);
  const std::string novo = NomeBancoNovo(gdb);
  const std::string semIndices = NomeBancoSemIndices(gdb);

  DiarioArquivos diario([this](const std::string& linha) { Relatar(linha); });
  diario.ApagarSobra(NomeIncompleto(novo));
  diario.ApagarSobra(NomeIncompleto(semIndices));
  std::uint64_t tamanho = 0;
  TamanhoArquivo(FGDBcp, tamanho);
  const bool copia = campos_.copiaAntesDoReparo && !EhLocalRemoto(FGDBcp);
  ExigirPasta(FGBK, tamanho * (copia ? 3 : 2),
              copia ? "a cópia antes do reparo, o backup e a restauração" : "o backup e a restauração");
  mascara_ = MascaraParaCriarComo(FGDBcp);
  // O que execuções anteriores deixaram (um backup do próprio operador, um xNOVO já em uso) vai para
  // nomes livres, nunca para o lixo.
  for (const std::string& anterior :
       {FGBK, FGBK + ".log", novo, novo + ".log", semIndices, semIndices + ".log"})
    if (!diario.Afastar(anterior))
      LevantarUltimoErro("Não foi possível mover \"" + anterior + "\"");

  GuardarCopiaAntesDoReparo();
  // O que o gfix imprime no reparo não decide nada: os backups vêm em seguida de qualquer forma.
  const LinhaComando reparo = LinhaGfixReparar(campos_.gfix, FGDBcp, conta);
  ProximoPasso(reparo.ferramenta, {}, {});
  MostrarPasso("Gfix. Aguarde...", reparo);
  const SaidaComando saidaReparo = ui_.RodarFerramenta(reparo, passo_);
  if (!saidaReparo.Terminou())
    Relatar("O reparo não terminou bem (" + saidaReparo.ComoTerminou(reparo.ferramenta) +
            "); os backups seguem mesmo assim.");

  diario.Criado(FGBK);
  diario.Criado(FGBK + ".log");
  std::string erro = TentarBackup({"-ignore"}, tentativas);
  if (!erro.empty())
    erro = TentarBackup({"-ignore", "-garbage"}, tentativas);
  if (!erro.empty())
    erro = TentarBackup({"-ignore", "-garbage", "-limbo"}, tentativas);
  if (!erro.empty()) {
    MostrarResultado("Impossível recuperar:\r\n\r\n" + erro);
    diario.Confirmar();
    return ResultadoRecuperacao::ImpossivelRecuperar;
  }

  FGDBnw = novo;
  erro = Restaurar("Gbak restaurar tentativa(1). Aguarde...", false, novo, novo + ".log", diario);
  if (erro.empty()) {
    const std::string incompleto = NomeIncompleto(novo);
    AjustarComoOriginal(FGDBcp, incompleto);
    // Um xNOVO que apareceu no meio tempo não é tocado: o novo banco toma o primeiro nome livre.
    FGDBnw = ArquivoExiste(novo) ? NomeLivre(novo) : novo;
    if (!diario.Mover(incompleto, FGDBnw))
      LevantarUltimoErro("Não foi possível dar ao banco restaurado o nome \"" + FGDBnw + "\"");
    diario.Confirmar();
    const std::string texto = "Banco de dados restaurado em: " + FGDBnw;
    MostrarResultado(texto);
    RelatarLinhasRestauradas(novo + ".log");
    ui_.Mensagem(texto, Icone::Nenhum);
    return ResultadoRecuperacao::Restaurado;
  }
  MostrarResultado(erro);
  ui_.RepintarMemo();

  // Sem índices: só diz se o suporte ainda conseguiria restaurar à mão; o banco é apagado.
  FGDBnw = semIndices;
  erro = Restaurar("Gbak restaurar tentativa(2) (Índices desativados) não deverá ser utilizada em produção. "
                   "Aguarde...",
                   true, semIndices, semIndices + ".log", diario);
  diario.Confirmar();
  if (erro.empty()) {
    const std::string texto = "Banco de dados poderá ser restaurado manualmente pelo suporte.";
    MostrarResultado(texto);
    ui_.Mensagem(texto, Icone::Nenhum);
    ApagarComEspera(NomeIncompleto(semIndices));
    return ResultadoRecuperacao::RestauravelPeloSuporte;
  }
  MostrarResultado("Impossível restaurar backup:\r\n\r\n" + erro);
  return ResultadoRecuperacao::ImpossivelRestaurar;
}
