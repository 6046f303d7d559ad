/*
 * Implements each startup step of PacotesExecutor on Qt SQL. It loads the Firebird client, reads
 * the product's section of execomando.conf once, and builds the connection, data set, data model,
 * rights module and SQL form, each taking an earlier one by reference. With both the automatic and
 * script keys no window is made: the script text waits in script_ and ExecutarLaco runs it on the
 * data set's session. Otherwise the form is shown and the Qt event loop runs. When the automatic
 * key is present, Avisar writes every message to the error stream instead of opening a dialog.
 */
#include "launcher/janela/pacotes_executor.h"

#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "launcher/argumentos.h"
#include "launcher/execucao_script.h"
#include "launcher/janela/cliente_firebird.h"
#include "launcher/janela/dmconexao.h"
#include "launcher/janela/dmdbxdatamodel.h"
#include "launcher/janela/dmdireitousuario.h"
#include "launcher/janela/dmimage.h"
#include "launcher/janela/dmsqldataset.h"
#include "launcher/janela/nFrmSQLSplash_U.h"
#include "launcher/janela/nanonimizador.h"
#include "launcher/janela/nfrmsql.h"
#include "launcher/janela/nutildb.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"

#include <QApplication>

// Conversion control is on only when the conversion key is among the arguments. Its log path is
// pastaTrabalho with the log name appended, so pastaTrabalho must already end in a separator.
PacotesExecutorQt::PacotesExecutorQt(std::vector<std::string> argumentos, std::string pastaConfiguracao,
                                     const std::string& pastaTrabalho, std::ostream& saida,
                                     std::ostream& erro)
    : argumentos_(std::move(argumentos))
    , pastaConfiguracao_(std::move(pastaConfiguracao))
    , saida_(saida)
    , erro_(erro)
    , controle_(TemChave(argumentos_, kChaveConversao), pastaTrabalho + kArquivoLogConversao, erro)
{
}

PacotesExecutorQt::~PacotesExecutorQt() = default;

const ConfProduto& PacotesExecutorQt::Conf()
{
  // Read on the first call only, with whatever FProdutoEscolhido holds then, so
  // DefinirProdutoEscolhido must come before the first Conf or Produto call; the warning is
  // printed just that once.
  if (!conf_) {
    conf_ = LerConfProduto(pastaConfiguracao_ + kArquivoConfExecomando, FProdutoEscolhido);
    if (!conf_->aviso.empty())
      erro_ << conf_->aviso << std::endl;
  }
  return *conf_;
}

std::string PacotesExecutorQt::Produto()
{
  return Conf().produto;
}

bool PacotesExecutorQt::EhScriptAutomatico() const
{
  return TemChave(argumentos_, kChaveAutomatico) && TemChave(argumentos_, kChaveScript);
}

std::string PacotesExecutorQt::GetCmdLineArg(const std::string& chave, const std::string& caracteresChave,
                                             const std::string& separador)
{
  return ::GetCmdLineArg(argumentos_, chave, caracteresChave, separador);
}

void PacotesExecutorQt::DefinirProdutoEscolhido(const std::string& produto)
{
  FProdutoEscolhido = produto;
}

void PacotesExecutorQt::InicializarAplicacao(const std::string& titulo)
{
  Dialogos::DefinirTitulo(Q(titulo));
  // Só o formulário principal encerra o laço: o diálogo de entrada fechando não encerra nada.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::setQuitOnLastWindowClosed(false);
}

bool PacotesExecutorQt::ChecarMidas()
{
  // cliente_ is kept because CriarDMConexao hands its raw pointer to the connection; without this
  // step the connection receives a null client.
  cliente_ = std::make_unique<ClienteDoExecutor>(QString::fromUtf8(kBibliotecaCliente));
  const QString faltas = FaltasParaOFirebird(QString::fromUtf8(kDriverFirebird), *cliente_);
  if (faltas.isEmpty())
    return true;
  // Both missing pieces, when there are two, are reported in a single message before returning
  // false.
  Avisar(S(faltas), TMsgDlgType::mtError, {});
  return false;
}

void PacotesExecutorQt::CriarDMImage()
{
  nDMImage_ = std::make_unique<TnDMImage>(nullptr);
}

bool PacotesExecutorQt::CriarSplash()
{
  // Um script automático não cria janela nenhuma: roda numa máquina sem tela.
  if (EhScriptAutomatico())
    return false;
  nFrmSQLSplash_ = std::make_unique<TnFrmSQLSplash>();
  nFrmSQLSplash_->DefinirProduto(Q(Produto()));
  return true;
}

bool PacotesExecutorQt::EhExecucaoAutomatica()
{
  return TemChave(argumentos_, kChaveAutomatico);
}

void PacotesExecutorQt::MostrarSplash()
{
  // Dereferences the splash without a check, so it is valid only after CriarSplash returned true.
  nFrmSQLSplash_->show();
}

void PacotesExecutorQt::CriarDMConexao()
{
  const ConfProduto& conf = Conf();
  ContextoConexao contexto;
  contexto.produto = Q(conf.produto);
  contexto.padroes.servidor = Q(conf.servidor);
  contexto.padroes.banco = Q(conf.banco);
  contexto.aviso = Q(conf.aviso);
  contexto.automatico = EhExecucaoAutomatica();
  contexto.tempoConexao = conf.tempoConexao;
  contexto.cliente = cliente_.get();
  contexto.erro = &erro_;
  nDMConexao_ = std::make_unique<TnDMConexao>(nullptr, TnFrmLoginTessora::staticMetaObject, contexto);
}

bool PacotesExecutorQt::Conectado()
{
  return nDMConexao_ && nDMConexao_->Conectado();
}

void PacotesExecutorQt::CriarDMSQLDataSet()
{
  // Takes the connection by reference, so CriarDMConexao must have run first; the data model and
  // rights module in turn take this data set.
  nDMSQLDataSet_ = std::make_unique<TnDMSQLDataSet>(nullptr, *nDMConexao_);
}

void PacotesExecutorQt::ProcessarAnonimizacoesCMD()
{
  ::ProcessarAnonimizacoesCMD(argumentos_, *nDMSQLDataSet_, *nDMDBXDataModel_, saida_, erro_);
}

void PacotesExecutorQt::CriarDMDBXDataModel()
{
  nDMDBXDataModel_ = std::make_unique<TnDMDBXDataModel>(nullptr, *nDMSQLDataSet_);
}

void PacotesExecutorQt::CriarDMDireitoUsuario()
{
  nDMDireitoUsuario_ = std::make_unique<TnDMDireitoUsuario>(nullptr, *nDMSQLDataSet_, erro_);
}

bool PacotesExecutorQt::DireitoAcesso()
{
  return nDMDireitoUsuario_->FAcesso;
}

bool PacotesExecutorQt::DireitoAdministrador()
{
  return nDMDireitoUsuario_->FAdministrador;
}

std::uint16_t PacotesExecutorQt::PegarDireito(const std::string& nome)
{
  return nDMDireitoUsuario_->PegarDireito(Q(nome));
}

void PacotesExecutorQt::CriarFrmSQL()
{
  std::string texto;
  const bool comScript = TemChave(argumentos_, kChaveScript);
  if (comScript) {
    const std::string arquivo = ::GetCmdLineArg(argumentos_, kChaveScript, kCaracteresChave, kSeparadorValor);
    try {
      texto = LerArquivoBinario(arquivo);
      // A leading UTF-8 byte order mark is dropped so that the first command does not begin with
      // it.
      if (texto.compare(0, 3, "\xEF\xBB\xBF") == 0)
        texto.erase(0, 3);
    } catch (const ErroSistema& e) {
      Avisar("Não foi possível ler o script " + arquivo + ": " + e.what(), TMsgDlgType::mtError, {});
      // In automatic mode script_ stays empty, so ExecutarLaco later returns kSaidaErroSql.
      if (EhScriptAutomatico())
        return;
      // Interactively the form still opens, with an empty editor.
      texto.clear();
    }
  }
  // No form is created in automatic mode: the script waits in script_ for ExecutarLaco.
  if (EhScriptAutomatico()) {
    script_ = std::move(texto);
    return;
  }
  nFrmSQL_ = std::make_unique<TnFrmSQL>(Q(Produto()), *nDMConexao_, *nDMSQLDataSet_);
  if (comScript)
    nFrmSQL_->CarregarScript(QString::fromStdString(texto));
}

bool PacotesExecutorQt::ControleConversaoAtivo()
{
  return controle_.FAtivo;
}

void PacotesExecutorQt::DoErroConversao(TTipoErroConversao tipo, const std::string& texto, bool fatal)
{
  controle_.DoErroConversao(tipo, texto, fatal);
}

void PacotesExecutorQt::nMessageDlg(const std::string& texto, TMsgDlgType tipo,
                                    const std::vector<std::string>& botoes, int)
{
  Avisar(texto, tipo, botoes);
}

void PacotesExecutorQt::Avisar(const std::string& texto, TMsgDlgType tipo,
                               const std::vector<std::string>& botoes)
{
  // Sem ninguém diante da tela, uma caixa modal prenderia a execução para sempre.
  if (EhExecucaoAutomatica()) {
    erro_ << S(TextoDaJanela(texto)) << std::endl;
    return;
  }
  QStringList rotulos;
  for (const auto& b : botoes)
    rotulos << Q(b);
  // Warning and error map to their own icons; every other type shows no icon.
  const Icone icone = tipo == TMsgDlgType::mtWarning ? Icone::Aviso
                      : tipo == TMsgDlgType::mtError ? Icone::Erro
                                                     : Icone::Nenhum;
  Dialogos::Dialogo(nullptr, TextoDaJanela(texto), icone, rotulos);
}

int PacotesExecutorQt::ExecutarLaco()
{
  // The automatic path returns ExecutarScript's result as the exit code without entering the Qt
  // event loop.
  if (EhScriptAutomatico() && nDMSQLDataSet_) {
    if (!script_)
      return kSaidaErroSql;
    SessaoSql* sessao = nDMSQLDataSet_->Sessao();
    if (!sessao) {
      erro_ << "Sem sessão no banco: a biblioteca cliente do Firebird não serve a esta conexão." << std::endl;
      return kSaidaErroSql;
    }
    return ExecutarScript(*sessao, *script_, saida_, erro_);
  }
  // With no form there is nothing to show, so the result is 0.
  if (!nFrmSQL_)
    return 0;
  // InicializarAplicacao turned off quit-on-last-window-closed when a QApplication exists, so the
  // form's fechado signal is what ends the event loop.
  QObject::connect(nFrmSQL_.get(), &TnFrmSQL::fechado, qApp, &QCoreApplication::quit);
  nFrmSQL_->show();
  return QApplication::exec();
}
