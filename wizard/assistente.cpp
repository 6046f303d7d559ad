#include "wizard/assistente.h"

#include "plataforma/arquivos.h"
#include "plataforma/instalacao.h"
#include "plataforma/versao.h"
#include "wizard/local_banco.h"
#include "wizard/nomes_arquivos.h"
#include "wizard/versoes.h"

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

} // namespace

std::string InterfaceAssistente::RodarFerramenta(const LinhaComando& linha)
{
  return ExecutarComando(linha.programa, linha.argumentos, linha.Opcoes());
}

Assistente::Assistente(InterfaceAssistente& ui)
    : ui_(ui)
{
}

void Assistente::GuardaBackup() const
{
  if (EhBackup(campos_.gdb))
    throw ErroAssistente("Este recurso só funciona para base de dados, não bakcups");
}

std::vector<std::string> Assistente::OpcaoPageSize() const
{
  return ArgumentosPageSize(campos_.indicePageSize);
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

std::string Assistente::RodarComLog(const LinhaComando& linha, const std::string& log)
{
  std::string erro = ui_.RodarFerramenta(linha);
  return erro + LerErrosLog(log);
}

std::string Assistente::TentarBackup(const std::vector<std::string>& chaves, int& tentativas)
{
  // Uma só tentativa: o gbak recusa um log que já existe, e a falha aparece no passo seguinte.
  ApagarArquivo(FGBK + ".log");
  const LinhaComando linha =
      LinhaGbakBackup(campos_.gbak, chaves, FGDBcp, FGBK, {campos_.usuario, campos_.senha});
  ++tentativas;
  MostrarPasso("Gbak backup tentativa(" + std::to_string(tentativas) + "). Aguarde...", linha);
  return RodarComLog(linha, FGBK + ".log");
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

bool Assistente::Verificar()
{
  campos_ = ui_.LerCampos();
  GuardaBackup();
  std::string resultado;
  {
    CursorDeEspera cursor(ui_);
    ui_.SelecionarResposta(Resposta::Nenhuma);
    FGDBcp = campos_.gdb;
    const LinhaComando linha = LinhaGfixValidar(campos_.gfix, FGDBcp, {campos_.usuario, campos_.senha});
    ui_.AcrescentarMemo(linha.Exibir());
    resultado = ui_.RodarFerramenta(linha);
  }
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
  return temErro;
}

ResultadoRecuperacao Assistente::Recuperar()
{
  campos_ = ui_.LerCampos();
  GuardaBackup();
  CursorDeEspera cursor(ui_);
  const Conta conta{campos_.usuario, campos_.senha};
  int tentativas = 0;

  ui_.DefinirMemo("Aguarde... tentanto recuperar.");
  ui_.RepintarMemo();
  FGBK = NomeBackupRecuperacao(campos_.gdb);
  ApagarComEspera(FGBK);

  // O que o gfix imprime no reparo não decide nada: os backups vêm em seguida de qualquer forma.
  const LinhaComando reparo = LinhaGfixReparar(campos_.gfix, FGDBcp, conta);
  MostrarPasso("Gfix. Aguarde...", reparo);
  ui_.RodarFerramenta(reparo);

  std::string erro = TentarBackup({"-ignore"}, tentativas);
  if (!erro.empty())
    erro = TentarBackup({"-ignore", "-garbage"}, tentativas);
  if (!erro.empty())
    erro = TentarBackup({"-ignore", "-garbage", "-limbo"}, tentativas);
  if (!erro.empty()) {
    MostrarResultado("Impossível recuperar:\r\n\r\n" + erro);
    return ResultadoRecuperacao::ImpossivelRecuperar;
  }

  FGDBnw = NomeBancoNovo(campos_.gdb);
  ApagarComEspera(FGDBnw);
  ApagarComEspera(FGDBnw + ".log");
  const LinhaComando restauracao =
      LinhaGbakRestaurar(campos_.gbak, false, FGBK, FGDBnw, conta, OpcaoPageSize());
  MostrarPasso("Gbak restaurar tentativa(1). Aguarde...", restauracao);
  erro = RodarComLog(restauracao, FGDBnw + ".log");
  if (erro.empty()) {
    const std::string texto = "Banco de dados restaurado em: " + FGDBnw;
    MostrarResultado(texto);
    ui_.Mensagem(texto, Icone::Nenhum);
    return ResultadoRecuperacao::Restaurado;
  }
  ApagarComEspera(FGDBnw);
  MostrarResultado(erro);
  ui_.RepintarMemo();

  // Sem índices: só diz se o suporte ainda conseguiria restaurar à mão; o banco é apagado.
  FGDBnw = NomeBancoSemIndices(campos_.gdb);
  ApagarComEspera(FGDBnw);
  ApagarComEspera(FGDBnw + ".log");
  const LinhaComando semIndices =
      LinhaGbakRestaurar(campos_.gbak, true, FGBK, FGDBnw, conta, OpcaoPageSize());
  MostrarPasso("Gbak restaurar tentativa(2) (Índices desativados) não deverá ser utilizada em produção. "
               "Aguarde...",
               semIndices);
  erro = RodarComLog(semIndices, FGDBnw + ".log");
  if (erro.empty()) {
    const std::string texto = "Banco de dados poderá ser restaurado manualmente pelo suporte.";
    MostrarResultado(texto);
    ui_.Mensagem(texto, Icone::Nenhum);
    ApagarComEspera(FGDBnw);
    return ResultadoRecuperacao::RestauravelPeloSuporte;
  }
  MostrarResultado("Impossível restaurar backup:\r\n\r\n" + erro);
  return ResultadoRecuperacao::ImpossivelRestaurar;
}
