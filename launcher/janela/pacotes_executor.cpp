#include "launcher/janela/pacotes_executor.h"

#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "launcher/argumentos.h"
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
#include "plataforma/instalacao.h"

#include <QApplication>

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
  QApplication::setQuitOnLastWindowClosed(false);
}

bool PacotesExecutorQt::ChecarMidas()
{
  cliente_ = std::make_unique<ClienteFirebird>(QString::fromUtf8(kBibliotecaCliente));
  const QString faltas = FaltasParaOFirebird(QString::fromUtf8(kDriverFirebird), *cliente_);
  if (faltas.isEmpty())
    return true;
  Avisar(S(faltas), TMsgDlgType::mtError, {});
  return false;
}

void PacotesExecutorQt::CriarDMImage()
{
  nDMImage_ = std::make_unique<TnDMImage>(nullptr);
}

bool PacotesExecutorQt::CriarSplash()
{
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
  nFrmSQL_ = std::make_unique<TnFrmSQL>(Q(Produto()), *nDMConexao_, *nDMSQLDataSet_);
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
  const Icone icone = tipo == TMsgDlgType::mtWarning ? Icone::Aviso
                      : tipo == TMsgDlgType::mtError ? Icone::Erro
                                                     : Icone::Nenhum;
  Dialogos::Dialogo(nullptr, TextoDaJanela(texto), icone, rotulos);
}

int PacotesExecutorQt::ExecutarLaco()
{
  if (!nFrmSQL_)
    return 0;
  QObject::connect(nFrmSQL_.get(), &TnFrmSQL::fechado, qApp, &QCoreApplication::quit);
  nFrmSQL_->show();
  return QApplication::exec();
}
