/*
 * Implements the advisor dialog. The constructor wires each widget signal to a handler through
 * Protegido; each handler reads the widgets, calls conselheiro_ to read the machine, the
 * firebird.conf or the server, or to calculate, and writes the results back. Handlers chain:
 * Definir sets a field as the operator would, so that field's handler runs at once, and an error
 * it raises returns to the caller through erroPendente_ and RepassarErro. Only the outermost
 * Protegido shows the error. The server query runs on a thread inside EsperarConsulta, while a
 * local event loop keeps painting and ocupado_ blocks new queries, closing and reject.
 */
#include "environment/janela/nfrmFirebirdConf_U.h"

#include "ui_nfrmFirebirdConf_U.h"

#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "comum/padroes.h"
#include "plataforma/arquivos.h"
#include "plataforma/instalacao.h"
#include "plataforma/texto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>

#include <thread>

TnfrmFirebirdConf::TnfrmFirebirdConf(QWidget* dono)
    : QDialog(dono)
    , ui(new Ui::TnfrmFirebirdConf)
{
  ui->setupUi(this);
  QFont courier(QStringLiteral("Courier New"), 8);
  // The TypeWriter hint lets Qt fall back to a fixed-pitch font when Courier New is missing.
  courier.setStyleHint(QFont::TypeWriter);
  ui->Memo1->setFont(courier);
  // Index -1 means no choice: CalcularConfiguracao then sends an empty pageSize, and there is no
  // proposal until a size is chosen.
  ui->ComboBoxPageSize->setCurrentIndex(-1);
  // The first pane gets 409 pixels, the second the rest of the dialog's height.
  ui->Splitter1->setSizes({409, height() - 409});
  // Os padrões vêm antes das ligações: criar a janela não roda tratador nenhum.
  ui->nEditArquivo->setText(QString::fromUtf8(kBancoConsultaPadrao));
  ui->nEditUsuario->setText(QString::fromUtf8(kUsuarioPadrao));
  ui->nEditSenha->setText(Q(SenhaPadrao()));
  if (const QScreen* tela = screen())
    move(tela->availableGeometry().center() - rect().center());

  // Wraps every handler in Protegido so no exception crosses Qt's signal dispatch. The handlers
  // take no arguments, so whatever the signal carries is dropped.
  const auto ligar = [this](auto* emissor, auto sinal, void (TnfrmFirebirdConf::*tratador)()) {
    connect(emissor, sinal, this, [this, tratador] { Protegido([this, tratador] { (this->*tratador)(); }); });
  };
  ligar(ui->nCheckBoxEhServidor, &QCheckBox::toggled, &TnfrmFirebirdConf::nCheckBoxEhServidorClick);
  // Both boxes share one handler: either change reloads the machine data when needed and resets
  // the CPU marks.
  ligar(ui->nCheckBoxdedicado, &QCheckBox::toggled, &TnfrmFirebirdConf::nCheckBoxEhServidorClick);
  ligar(ui->nEditMemoria, &QLineEdit::textChanged, &TnfrmFirebirdConf::nEditPercChange);
  ligar(ui->nEditPerc, &QLineEdit::textChanged, &TnfrmFirebirdConf::nEditPercChange);
  ligar(ui->nEditQuantCPU, &QLineEdit::textChanged, &TnfrmFirebirdConf::nEditQuantCPUChange);
  ligar(ui->nCheckListBoxCPU, &QListWidget::itemChanged, &TnfrmFirebirdConf::nCheckListBoxCPUClickCheck);
  ligar(ui->nCheckBoxClassic, &QCheckBox::toggled, &TnfrmFirebirdConf::nCheckBoxClassicClick);
  ligar(ui->nEditQuantUsuario, &QLineEdit::textChanged, &TnfrmFirebirdConf::nChange);
  ligar(ui->nEditDirFB, &QLineEdit::textChanged, &TnfrmFirebirdConf::nChange);
  // Só a escolha do operador: a seleção feita pela consulta não dispara nada.
  ligar(ui->ComboBoxPageSize, &QComboBox::activated, &TnfrmFirebirdConf::ComboBoxPageSizeChange);
  ligar(ui->nEditArqFbConf, &QLineEdit::textChanged, &TnfrmFirebirdConf::nEditArqFbConfChange);
  ligar(ui->nEditArquivo, &QLineEdit::textChanged, &TnfrmFirebirdConf::nEditServidorChange);
  ligar(ui->ButtonSalvarConfiguracoes, &QPushButton::clicked,
        &TnfrmFirebirdConf::ButtonSalvarConfiguracoesClick);
  // Servidor, porta, usuário e senha reagem ao sair do campo, não a cada tecla.
  for (QLineEdit* edit : {ui->nEditServidor, ui->nEditUsuario, ui->nEditSenha, ui->nEditPorta})
    edit->installEventFilter(this);

  // The conselheiro runs its blocking query through EsperarConsulta.
  conselheiro_.rodarConsulta = [this](const std::function<void()>& trabalho) { EsperarConsulta(trabalho); };
}

TnfrmFirebirdConf::~TnfrmFirebirdConf()
{
  // A saída de um campo durante a destruição não pode consultar nada.
  fechando_ = true;
}

template <typename F> void TnfrmFirebirdConf::Protegido(F&& tratador)
{
  // profundidade_ counts nested handlers. Setting nEditArqFbConf from LerDadosMaquina runs
  // nEditArqFbConfChange at depth 2; its error is stored, Definir rethrows it at depth 1, and only
  // then is it shown.
  ++profundidade_;
  try {
    tratador();
  } catch (...) {
    // Um erro não atravessa o Qt: fica guardado até voltar a quem mudou o campo.
    if (!erroPendente_)
      erroPendente_ = std::current_exception();
  }
  --profundidade_;
  // Inside an outer handler the error stays pending for the Definir that started this one.
  if (profundidade_ > 0 || !erroPendente_)
    return;
  const std::exception_ptr erro = erroPendente_;
  erroPendente_ = nullptr;
  try {
    std::rethrow_exception(erro);
  } catch (const std::exception& e) {
    Dialogos::Mensagem(this, TextoDaJanela(e.what()), Icone::Erro);
  } catch (...) {
    Dialogos::Mensagem(this, QStringLiteral("Erro desconhecido"), Icone::Erro);
  }
}

// Rethrows an error left by the handler a Definir just triggered, so the caller stops at the step
// that failed.
void TnfrmFirebirdConf::RepassarErro()
{
  if (!erroPendente_)
    return;
  const std::exception_ptr erro = erroPendente_;
  erroPendente_ = nullptr;
  std::rethrow_exception(erro);
}

void TnfrmFirebirdConf::Definir(QLineEdit* edit, const std::string& texto)
{
  edit->setText(Q(texto));
  RepassarErro();
}

void TnfrmFirebirdConf::Definir(QCheckBox* caixa, bool marcada)
{
  // setChecked emits toggled only when the state changes, so setting the same mark runs no
  // handler.
  caixa->setChecked(marcada);
  RepassarErro();
}

void TnfrmFirebirdConf::DefinirBotaoSalvar(bool ligado)
{
  ui->ButtonSalvarConfiguracoes->setEnabled(ligado);
  ui->LabelButtonSalvarConfiguracoes->setEnabled(ligado);
}

void TnfrmFirebirdConf::CalcularConfiguracao()
{
  // Clearing first means a failed calculation leaves an empty memo and a disabled Save button.
  ui->Memo1->clear();
  DefinirBotaoSalvar(false);
  EntradasCalculo e;
  e.memoria = S(ui->nEditMemoria->text());
  e.percentual = S(ui->nEditPerc->text());
  const QString separador = QLocale().decimalPoint();
  // The locale's decimal point is used only when it is one ASCII character; otherwise it falls
  // back to '.'. With ',' a text such as "62,5" is accepted.
  e.separadorDecimal = separador.size() == 1 && separador[0].unicode() < 0x80 ? separador[0].toLatin1() : '.';
  e.pageSize =
      ui->ComboBoxPageSize->currentIndex() < 0 ? std::string() : S(ui->ComboBoxPageSize->currentText());
  e.usuarios = S(ui->nEditQuantUsuario->text());
  e.classic = ui->nCheckBoxClassic->isChecked();
  for (int i = 0; i < ui->nCheckListBoxCPU->count(); ++i)
    e.cpus.push_back(ui->nCheckListBoxCPU->item(i)->checkState() == Qt::Checked);
  const ResultadoCalculo r = conselheiro_.CalcularConfiguracao(e);
  if (!r.proposta)
    return;
  for (const std::string& linha : r.linhas)
    ui->Memo1->appendPlainText(Q(linha));
  DefinirBotaoSalvar(true);
}

void TnfrmFirebirdConf::LerDadosMaquina()
{
  // The :: calls the free function, not this member of the same name.
  const DadosMaquina d = ::LerDadosMaquina();
  Definir(ui->nEditMemoria, d.memoriaMB);
  Definir(ui->nEditPerc, PercentualPadrao(ui->nCheckBoxdedicado->isChecked()));
  if (!d.raiz.empty()) {
    Definir(ui->nEditServidor, kServidorLocal);
    Definir(ui->nEditDirFB, d.pasta);
    // Manter leaves the operator's mark as it is.
    if (d.classic != MarcaClassic::Manter)
      Definir(ui->nCheckBoxClassic, d.classic == MarcaClassic::Marcar);
    Definir(ui->nEditArqFbConf, d.arquivoConf);
    LerConfiguracaoAtual();
  } else {
    ui->LabelFireBird->setText(QString::fromUtf8(kTextoSemFirebird));
  }
  // Set last: its handler rebuilds the CPU list and marks it with the Classic box already updated.
  Definir(ui->nEditQuantCPU, d.processadores);
}

void TnfrmFirebirdConf::MarcarCPUs()
{
  // Blocked so itemChanged does not recalculate per item; the callers recalculate once afterward.
  const QSignalBlocker semSinais(ui->nCheckListBoxCPU);
  const int n = ui->nCheckListBoxCPU->count();
  for (int i = 0; i < n; ++i) {
    const bool marcar = MarcarCPU(static_cast<std::size_t>(i), static_cast<std::size_t>(n),
                                  ui->nCheckBoxClassic->isChecked(), ui->nCheckBoxdedicado->isChecked());
    ui->nCheckListBoxCPU->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
  }
}

void TnfrmFirebirdConf::LerConfiguracaoAtual()
{
  const std::string arquivo = S(ui->nEditArqFbConf->text());
  // Save follows the file's existence here; the following CalcularConfiguracao disables it again
  // when there is no proposal.
  DefinirBotaoSalvar(ArquivoExiste(arquivo));
  const LeituraConfiguracao l = conselheiro_.LerConfiguracaoAtual(arquivo, ui->nCheckBoxClassic->isChecked());
  if (!l.existe)
    return;
  ui->LabelCfgAtual->setText(TextoDaJanela(l.rotulo));
  // Servidor e porta só reagem ao sair do campo: estas mudanças não consultam nada.
  Definir(ui->nEditServidor, kServidorLocal);
  Definir(ui->nEditPorta, l.porta);
}

void TnfrmFirebirdConf::ConsultarServidor()
{
  CamposConexao c;
  c.servidor = S(ui->nEditServidor->text());
  c.porta = S(ui->nEditPorta->text());
  c.arquivo = S(ui->nEditArquivo->text());
  c.usuario = S(ui->nEditUsuario->text());
  c.senha = S(ui->nEditSenha->text());
  // Index 0 ("Não sei") makes the query run even when the fields match the last attempt.
  const ResultadoConsulta r = conselheiro_.ConsultarServidor(c, ui->ComboBoxPageSize->currentIndex() == 0);
  // A skipped query leaves every label as it was.
  if (r.pulada)
    return;
  if (!r.conectou) {
    ui->nLabelInfoConexao->setText(TextoDaJanela(r.erro));
    return;
  }
  ui->nLabelConectados->setText(Q(r.conectados));
  // Um tamanho fora da lista (2048) deixa a lista sem escolha.
  ui->ComboBoxPageSize->setCurrentIndex(
      r.tamanhoPagina > 0 ? ui->ComboBoxPageSize->findText(QString::number(r.tamanhoPagina)) : -1);
  ui->LabelFireBird->setText(Q(r.versao));
  ui->LabelBase->setText(Q(r.nomeBanco));
}

void TnfrmFirebirdConf::EsperarConsulta(const std::function<void()>& trabalho)
{
  // Results of the previous query are cleared before the new one starts.
  ui->nLabelConectados->clear();
  ui->LabelBase->clear();
  ui->nLabelInfoConexao->clear();
  // Um servidor que não responde leva até o limite da conexão (10 s): a janela continua pintada, e
  // teclas e cliques ficam na fila até a consulta acabar, sem se perder.
  ocupado_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop laco;
  // laco is captured by reference and lives until join. The queued invokeMethod makes quit run in
  // the GUI thread's loop.
  std::thread consulta([&] {
    trabalho();
    QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
  });
  // Paint and timer events are handled while keyboard and mouse input waits in the queue.
  laco.exec(QEventLoop::ExcludeUserInputEvents);
  consulta.join();
  QApplication::restoreOverrideCursor();
  ocupado_ = false;
}

void TnfrmFirebirdConf::nCheckBoxEhServidorClick()
{
  // Only a checked box reloads the machine data and queries. The marks and the calculation are
  // redone either way, because dedicado changes both the default marks and the percentage.
  if (ui->nCheckBoxEhServidor->isChecked()) {
    LerDadosMaquina();
    ConsultarServidor();
  }
  MarcarCPUs();
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::nEditPercChange()
{
  CalcularConfiguracao();
  // The label is refreshed from the same two texts after the calculation.
  ui->nLabelMemFB->setText(Q(RotuloMemoriaFB(S(ui->nEditMemoria->text()), S(ui->nEditPerc->text()))));
}

void TnfrmFirebirdConf::nEditQuantCPUChange()
{
  {
    const QSignalBlocker semSinais(ui->nCheckListBoxCPU);
    // The rebuild drops the operator's marks. The new entries start unchecked, then MarcarCPUs
    // sets the defaults.
    ui->nCheckListBoxCPU->clear();
    for (const std::string& nome : NomesCPUs(S(ui->nEditQuantCPU->text()))) {
      auto* item = new QListWidgetItem(Q(nome), ui->nCheckListBoxCPU);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  MarcarCPUs();
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::nCheckListBoxCPUClickCheck()
{
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::nCheckBoxClassicClick()
{
  // Classic changes the default marks, so they are reset before recalculating.
  MarcarCPUs();
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::nChange()
{
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::ComboBoxPageSizeChange()
{
  // "Não sei" asks the server; any size chosen by hand clears the database label.
  if (ui->ComboBoxPageSize->currentIndex() == 0)
    ConsultarServidor();
  else
    ui->LabelBase->clear();
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::nEditArqFbConfChange()
{
  LerConfiguracaoAtual();
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::nEditServidorChange()
{
  ConsultarServidor();
  CalcularConfiguracao();
}

void TnfrmFirebirdConf::ButtonSalvarConfiguracoesClick()
{
  // Errors go to Protegido's message box. On success the file is read again, which refreshes the
  // label and the conselheiro's remembered values.
  conselheiro_.SalvarConfiguracoes(S(ui->nEditArqFbConf->text()), ui->nCheckBoxClassic->isChecked(),
                                   HoraLocalAgora());
  LerConfiguracaoAtual();
}

bool TnfrmFirebirdConf::eventFilter(QObject* alvo, QEvent* evento)
{
  // Durante uma consulta nenhuma outra começa.
  if (evento->type() == QEvent::FocusOut && !fechando_ && !ocupado_) {
    // Sair para outra janela (uma caixa de mensagem, outro programa) não é sair do campo.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
      Protegido([this] { nEditServidorChange(); });
  }
  return QDialog::eventFilter(alvo, evento);
}

void TnfrmFirebirdConf::closeEvent(QCloseEvent* evento)
{
  // A consulta em andamento usa a janela: fechar espera o fim dela.
  if (ocupado_)
    evento->ignore();
  else
    QDialog::closeEvent(evento);
}

void TnfrmFirebirdConf::reject()
{
  // While busy, reject does nothing, so the dialog cannot be dismissed mid-query.
  if (!ocupado_)
    QDialog::reject();
}
