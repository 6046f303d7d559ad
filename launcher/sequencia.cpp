#include "launcher/sequencia.h"

#include "comum/tokens.h"
#include "launcher/argumentos.h"

const char* const kTituloAplicacao = "Tessora - Executor de Comandos SQL";
const char* const kChaveProduto = "Produto";
const char* const kChaveAutomatico = "Automatico";
const char* const kChaveConversao = "Conversao";
const char* const kDireitoExecomando = "dirnExecomando";
const char* const kTextoRecusa =
    "Este aplicativo só pode ser usado pelos administradores\r\nou usuários autorizados por eles.";
const char* const kTextoErroConversao = "Usuário e senha inválidos ou não possuir direitos de administrador";
const char* const kBotaoOk = "Ok";

int ExecutarExecomando(PacotesExecutor& p)
{
  // O produto é escrito no máximo uma vez, antes de qualquer coisa dos pacotes ser criada.
  if (!AparaBrancos(p.GetCmdLineArg(kChaveProduto, kCaracteresChave, kSeparadorValor)).empty())
    p.DefinirProdutoEscolhido(
        AparaBrancos(p.GetCmdLineArg(kChaveProduto, kCaracteresChave, kSeparadorValor)));

  p.InicializarAplicacao(kTituloAplicacao);
  if (!p.ChecarMidas())
    return kSaidaSemMotor;

  p.CriarDMImage();
  const bool splash = p.CriarSplash();
  if (!p.EhExecucaoAutomatica() && splash)
    p.MostrarSplash();

  p.CriarDMConexao();
  if (!p.Conectado()) {
    p.ExecutarLaco();
    return kSaidaSemConexao;
  }

  p.CriarDMSQLDataSet();
  p.CriarDMDBXDataModel();
  p.CriarDMDireitoUsuario();
  // Sem a marca de acesso ninguém entra; o direito só é lido de quem não é administrador.
  const bool permitido = p.DireitoAcesso() && (p.DireitoAdministrador() ||
                                               p.PegarDireito(kDireitoExecomando) == kValorDireitoExecomando);
  if (permitido) {
    // As anonimizações pedidas só depois da porta: quem entrou sem o direito não muda nada.
    p.ProcessarAnonimizacoesCMD();
    p.CriarFrmSQL();
    return p.ExecutarLaco();
  }
  int codigo = kSaidaAcessoRecusado;
  if (p.ControleConversaoAtivo()) {
    p.DoErroConversao(TTipoErroConversao::tecAcessoNegado, kTextoErroConversao, true);
    codigo = kSaidaErroConversao;
  } else {
    p.nMessageDlg(kTextoRecusa, TMsgDlgType::mtWarning, {kBotaoOk}, 0);
  }
  p.ExecutarLaco();
  return codigo;
}
