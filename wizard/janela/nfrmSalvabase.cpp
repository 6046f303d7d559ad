#include "wizard/janela/nfrmSalvabase.h"

#include "ui_nfrmSalvabase.h"

#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "environment/janela/nfrmFirebirdConf_U.h"
#include "environment/nUtilCopiarUDFs.h"
#include "plataforma/arquivos.h"
#include "plataforma/instalacao.h"
#include "wizard/local_banco.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <exception>
#include <mutex>
#include <thread>

namespace {

// Segura a entrada do usuário na janela enquanto uma ferramenta roda: ela continua pintada, mas
// nenhum clique ou tecla inicia outra ação. Uma caixa aberta por cima (a pergunta ao fechar) responde.
class FiltroEntrada : public QObject
{
public:
  explicit FiltroEntrada(QWidget* janela)
      : janela_(janela)
  {
  }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    if (!DaJanela(alvo))
      return QObject::eventFilter(alvo, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
      return true;
    default:
      return QObject::eventFilter(alvo, evento);
    }
  }

private:
  bool DaJanela(QObject* alvo) const
  {
    if (const auto* widget = qobject_cast<QWidget*>(alvo))
      return widget->window() == janela_;
    if (const auto* janela = qobject_cast<QWindow*>(alvo))
      return janela == janela_->windowHandle();
    return true;
  }

  QWidget* janela_;
};

// Alt mais uma letra é atalho de botão: num campo de texto não vira letra digitada (com um botão
// desligado, Alt+P escrevia "p" no nome do banco e o transformava noutra coisa). AltGr fica livre.
class FiltroAltLetra : public QObject
{
protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    if (evento->type() == QEvent::KeyPress) {
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      const auto modificadores = tecla->modifiers();
      if ((modificadores & Qt::AltModifier) && !(modificadores & Qt::ControlModifier) &&
          !tecla->text().isEmpty())
        return true;
    }
    return QObject::eventFilter(alvo, evento);
  }
};

// A última linha não vazia do que a ferramenta imprimiu, para a linha de progresso.
class UltimaLinha
{
public:
  void acrescentar(const char* dados, std::size_t n)
  {
    std::lock_guard<std::mutex> trava(m_);
    cauda_.append(dados, n);
    if (cauda_.size() > 4096)
      cauda_.erase(0, cauda_.size() - 1024);
  }
  std::string texto() const
  {
    std::lock_guard<std::mutex> trava(m_);
    return UltimaLinhaDe(cauda_);
  }

private:
  mutable std::mutex m_;
  std::string cauda_;
};

} // namespace

TnFrmVisual1::TnFrmVisual1(const QStringList& argumentos, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TnFrmVisual1)
    , assistente_(*this)
{
  ui->setupUi(this);
  setWindowIcon(QIcon(QStringLiteral(":/wizard/salvabase.png")));
  connect(ui->nButtonProximo, &QPushButton::clicked, this, [this] { nButtonProximoClick(); });
  connect(ui->nButtonAnterior, &QPushButton::clicked, this, [this] { nButtonAnteriorClick(); });
  connect(ui->ButtonRepetir, &QPushButton::clicked, this, [this] { ButtonRepetirClick(); });
  for (QPushButton* b : {ui->ButtonReconstruir, ui->ButtonCopiaSegura, ui->ButtonBackupRestore})
    connect(b, &QPushButton::clicked, this, [this, b] { ButtonReconstruirClick(b); });
  connect(ui->ButtonArrumar, &QPushButton::clicked, this, [this] { ButtonArrumarClick(); });
  connect(ui->ButtonCopiarUDFs, &QPushButton::clicked, this, [this] { ButtonCopiarUDFsClick(); });
  connect(ui->ButtonFirebirdConf, &QPushButton::clicked, this, [this] { ButtonFirebirdConfClick(); });
  connect(ui->nEditGDB, &QLineEdit::textChanged, this, [this] { nEditGDBChange(); });
  connect(ui->nSpeedButtonBancoDeDados, &QToolButton::clicked, this, [this] { Procurar(ui->nEditGDB); });
  connect(ui->nSpeedButtonGfix, &QToolButton::clicked, this, [this] { Procurar(ui->nEditgfix); });
  connect(ui->nSpeedButtonGbak, &QToolButton::clicked, this, [this] { Procurar(ui->nEditgbak); });
  auto* filtroAlt = new FiltroAltLetra;
  filtroAlt->setParent(this);
  for (QWidget* campo : findChildren<QLineEdit*>())
    campo->installEventFilter(filtroAlt);
  ui->cBoxPageSize->installEventFilter(filtroAlt);
  ui->MemoResultado->installEventFilter(filtroAlt);
  connect(ui->EditUsuario, &QLineEdit::textEdited, this, [this](const QString& texto) {
    const int pos = ui->EditUsuario->cursorPosition();
    ui->EditUsuario->setText(texto.toUpper());
    ui->EditUsuario->setCursorPosition(pos);
  });
  FormCreate(argumentos);
}

TnFrmVisual1::~TnFrmVisual1() = default;

template <typename F> void TnFrmVisual1::Protegido(F&& tratador)
{
  LimparInterrupcao();
  try {
    tratador();
  } catch (const ErroInterrompido&) {
    // A ação já parou a ferramenta e pôs de volta o que moveu; o memo diz o quê.
    AcrescentarMemo("Interrompido");
  } catch (const std::exception& e) {
    Dialogos::Mensagem(this, QString::fromUtf8(e.what()), Icone::Erro);
  }
  // Um pedido de interrupção vale só para a ação em que foi feito.
  LimparInterrupcao();
  if (fecharAoTerminar_)
    QTimer::singleShot(0, this, &QWidget::close);
}

void TnFrmVisual1::FormCreate(const QStringList& argumentos)
{
  ui->nPageControl1->tabBar()->hide();
  ui->nPageControl1->setCurrentIndex(0);
  AtualizarCaption();
  ui->nEditgfix->setText(Q(NomeGfix()));
  ui->nEditgfix->setToolTip(Q(NomeGfix()));
  ui->nEditgbak->setText(Q(NomeGbak()));
  ui->nEditgbak->setToolTip(Q(NomeGbak()));
  ui->EditUsuario->setText(QString::fromUtf8(kUsuarioPadrao));
  ui->EditSenha->setText(Q(SenhaPadrao()));
  for (const EscolhaPageSize& escolha : kEscolhasPageSize)
    ui->cBoxPageSize->addItem(QString::fromUtf8(escolha.item));
  ui->cBoxPageSize->setCurrentIndex(kIndicePageSizePadrao);

  const std::string pastaBin = PastaBinFirebird(ObterDiretorioFirebird());
  if (!argumentos.isEmpty() && !argumentos.first().isEmpty())
    ui->nEditGDB->setText(argumentos.first());
  for (QLineEdit* edit : {ui->nEditGDB, ui->nEditgfix, ui->nEditgbak})
    edit->setText(Q(LocalizarArquivo(S(edit->text()), pastaBin)));
  nEditGDBChange();
}

void TnFrmVisual1::AtualizarCaption()
{
  setWindowTitle(QStringLiteral("Recuperar [") +
                 ui->nPageControl1->tabText(ui->nPageControl1->currentIndex()) + QStringLiteral("]"));
}

void TnFrmVisual1::nEditGDBChange()
{
  const bool banco = !EhBackup(S(ui->nEditGDB->text()));
  ui->ButtonArrumar->setEnabled(banco);
  ui->nButtonProximo->setEnabled(banco);
  ui->ButtonCopiaSegura->setEnabled(banco);
}

void TnFrmVisual1::Procurar(QLineEdit* edit)
{
  // O título é a dica do campo; os filtros listam o que se procura ali (a dica do banco não casa
  // com nome nenhum) e, sempre, todos os arquivos.
  const QString todos = QStringLiteral("Todos os arquivos (*)");
  const QStringList filtros =
      edit == ui->nEditGDB
          ? QStringList{QStringLiteral("Bancos e backups Firebird (*.fdb *.gdb *.fbk *.gbk)"), todos}
          : QStringList{edit->toolTip() + QStringLiteral(" (") + edit->toolTip() + QStringLiteral(")"),
                        todos};
  const QString escolhido = Dialogos::AbrirArquivo(this, edit->text(), edit->toolTip(), filtros,
                                                   QString::fromUtf8(kSufixoExecutavel).mid(1));
  if (!escolhido.isEmpty())
    edit->setText(escolhido);
}

Resposta TnFrmVisual1::RespostaAtual() const
{
  if (ui->RadioSim->isChecked())
    return Resposta::Sim;
  if (ui->RadioNao->isChecked())
    return Resposta::Nao;
  return Resposta::Nenhuma;
}

void TnFrmVisual1::SelecionarResposta(Resposta resposta)
{
  // Num grupo exclusivo não se desmarca o botão marcado; por um instante o grupo deixa de ser.
  ui->GrupoTemErro->setExclusive(false);
  ui->RadioSim->setChecked(resposta == Resposta::Sim);
  ui->RadioNao->setChecked(resposta == Resposta::Nao);
  ui->GrupoTemErro->setExclusive(true);
}

bool TnFrmVisual1::VerificarArquivo(QLineEdit* edit)
{
  if (ArquivoExiste(S(edit->text())))
    return true;
  Dialogos::Mensagem(this, QStringLiteral("Arquivo ") + edit->text() + QStringLiteral(" não existe."),
                     Icone::Nenhum);
  edit->setFocus();
  return false;
}

bool TnFrmVisual1::VerificarVersoes()
{
  return assistente_.VerificarVersoes();
}

bool TnFrmVisual1::nPageControl1Changing()
{
  switch (ui->nPageControl1->currentIndex()) {
  case 0:
    return VerificarArquivo(ui->nEditGDB) && VerificarArquivo(ui->nEditgfix) &&
           VerificarArquivo(ui->nEditgbak) && VerificarVersoes();
  case 1:
    if (RespostaAtual() == Resposta::Nenhuma)
      return false;
    SelecionarResposta(Resposta::Nenhuma);
    return true;
  default:
    return true;
  }
}

void TnFrmVisual1::nPageControl1Change()
{
  switch (ui->nPageControl1->currentIndex()) {
  case 1:
    assistente_.Verificar();
    break;
  case 2:
    assistente_.Recuperar();
    break;
  default:
    break;
  }
}

void TnFrmVisual1::SelecionarPagina(bool seguinte)
{
  if (!nPageControl1Changing())
    return;
  const int n = ui->nPageControl1->count();
  const int atual = ui->nPageControl1->currentIndex();
  ui->nPageControl1->setCurrentIndex(seguinte ? (atual + 1) % n : (atual + n - 1) % n);
  nPageControl1Change();
}

void TnFrmVisual1::nButtonProximoClick()
{
  Protegido([this] {
    if (ui->nPageControl1->currentIndex() == 1) {
      switch (RespostaAtual()) {
      case Resposta::Sim:
        SelecionarPagina(true);
        break;
      case Resposta::Nao:
        ui->nPageControl1->setCurrentIndex(0);
        break;
      case Resposta::Nenhuma:
        break;
      }
      SelecionarResposta(Resposta::Nenhuma);
    } else {
      SelecionarPagina(true);
    }
    ui->nPageControl1->currentWidget()->repaint();
    AtualizarCaption();
  });
}

void TnFrmVisual1::nButtonAnteriorClick()
{
  Protegido([this] {
    switch (ui->nPageControl1->currentIndex()) {
    case 2:
      ui->nPageControl1->setCurrentIndex(1);
      break;
    case 1:
      SelecionarPagina(false);
      break;
    default:
      break;
    }
    ui->nPageControl1->currentWidget()->repaint();
    AtualizarCaption();
  });
}

void TnFrmVisual1::ButtonRepetirClick()
{
  Protegido([this] { nPageControl1Change(); });
}

void TnFrmVisual1::ButtonReconstruirClick(QPushButton* sender)
{
  Protegido([this, sender] {
    ui->ButtonArrumar->setEnabled(true);
    ui->nButtonProximo->setEnabled(true);
    const auto botao =
        sender == ui->ButtonCopiaSegura ? BotaoReconstrucao::CopiaSegura : BotaoReconstrucao::Reconstruir;
    assistente_.Reconstruir(botao, S(sender->text()));
  });
}

void TnFrmVisual1::ButtonCopiarUDFsClick()
{
  // Um instalador por clique; o erro, se houver, aparece e o objeto some do mesmo jeito.
  Protegido([this] {
    TnCopiarUDFs copiar(*this);
    copiar.Executar();
  });
}

void TnFrmVisual1::ButtonFirebirdConfClick()
{
  // Um conselheiro novo a cada clique, modal sobre o assistente e liberado ao fechar.
  Protegido([this] {
    TnfrmFirebirdConf conselheiro(this);
    conselheiro.exec();
  });
}

void TnFrmVisual1::ButtonArrumarClick()
{
  Protegido([this] { assistente_.Arrumar(); });
}

void TnFrmVisual1::MostrarPaginaRecuperar()
{
  ui->nPageControl1->setCurrentIndex(2);
  AtualizarCaption();
}

CamposAssistente TnFrmVisual1::LerCampos()
{
  CamposAssistente c;
  c.gdb = S(ui->nEditGDB->text());
  c.gfix = S(ui->nEditgfix->text());
  c.gbak = S(ui->nEditgbak->text());
  c.usuario = S(ui->EditUsuario->text());
  c.senha = S(ui->EditSenha->text());
  c.indicePageSize = ui->cBoxPageSize->currentIndex();
  c.copiaAntesDoReparo = ui->CheckBoxCopiaAntesDoReparo->isChecked();
  return c;
}

void TnFrmVisual1::AcrescentarMemo(const std::string& linha)
{
  ui->MemoResultado->appendPlainText(TextoDaJanela(linha));
  // O memo acompanha a execução: a última linha fica sempre à vista.
  ui->MemoResultado->moveCursor(QTextCursor::End);
  ui->MemoResultado->ensureCursorVisible();
}

void TnFrmVisual1::DefinirMemo(const std::string& texto)
{
  ui->MemoResultado->setPlainText(TextoDaJanela(texto));
}

void TnFrmVisual1::RepintarMemo()
{
  ui->MemoResultado->repaint();
}

void TnFrmVisual1::Mensagem(const std::string& texto, Icone icone)
{
  Dialogos::Mensagem(this, TextoDaJanela(texto), icone);
}

void TnFrmVisual1::CursorEspera(bool ligado)
{
  if (ligado)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

SaidaComando TnFrmVisual1::RodarFerramenta(const LinhaComando& linha, const PassoEmCurso& passo)
{
  // A ferramenta roda numa thread; esta continua servindo a pintura e a linha de progresso.
  SaidaComando resultado;
  std::exception_ptr falha;
  UltimaLinha ultima;
  QEventLoop laco;
  OpcoesExecucao opcoes = linha.Opcoes();
  opcoes.aoLer = [&ultima](const char* dados, std::size_t n) { ultima.acrescentar(dados, n); };

  FiltroEntrada filtro(this);
  qApp->installEventFilter(&filtro);
  ocupado_ = true;
  // O que não responde enquanto a ferramenta roda aparece desligado; cada controle guarda o seu
  // próprio estado para quando as páginas voltarem.
  for (QWidget* w : {ui->TabSheet1, ui->TabSheet3, static_cast<QWidget*>(ui->nPanel2)})
    w->setEnabled(false);
  const Relogio::time_point inicio = Relogio::now();
  QTimer tique;
  const auto mostrar = [&] {
    const QString texto = Q(TextoProgresso(passo, inicio, Relogio::now(), ultima.texto()));
    ui->LabelProgresso->setText(
        ui->LabelProgresso->fontMetrics().elidedText(texto, Qt::ElideRight, ui->LabelProgresso->width()));
    ui->LabelProgresso->setToolTip(texto);
  };
  connect(&tique, &QTimer::timeout, this, mostrar);
  mostrar();
  tique.start(200);

  std::thread trabalho([&] {
    try {
      resultado = ExecutarComando(linha.programa, linha.argumentos, opcoes);
    } catch (...) {
      falha = std::current_exception();
    }
    QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
  });
  laco.exec();
  trabalho.join();

  tique.stop();
  // A linha fica, vazia: com ela sempre no lugar o memo não pula nem a janela cresce.
  ui->LabelProgresso->clear();
  ui->LabelProgresso->setToolTip({});
  for (QWidget* w : {ui->TabSheet1, ui->TabSheet3, static_cast<QWidget*>(ui->nPanel2)})
    w->setEnabled(true);
  ocupado_ = false;
  qApp->removeEventFilter(&filtro);
  if (falha)
    std::rethrow_exception(falha);
  return resultado;
}

void TnFrmVisual1::closeEvent(QCloseEvent* evento)
{
  if (!ocupado_) {
    QWidget::closeEvent(evento);
    return;
  }
  // Fechar no meio de um gbak não deixa nada pela metade: a ferramenta é parada, a ação apaga o que
  // criou e põe de volta o que moveu, e só então a janela fecha.
  evento->ignore();
  if (!fecharAoTerminar_ &&
      Dialogos::Perguntar(this, QStringLiteral("Interromper a operação em andamento?"))) {
    fecharAoTerminar_ = true;
    PedirInterrupcao();
  }
}
