// A janela do conselheiro, fora da tela, guiada pelos nomes dos objetos: os exemplos, o encadeamento dos
// tratadores, a consulta ao servidor de verdade e a gravação.
#include "auxiliares/janela_teste.h"
#include "auxiliares/servidor_teste.h"
#include "auxiliares/variavel_trocada.h"
#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "comum/padroes.h"
#include "environment/cliente_firebird.h"
#include "environment/conselheiro.h"
#include "environment/janela/nfrmFirebirdConf_U.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Fixture that builds one window per test, with dialogs recorded instead of shown. Its helpers
// find controls by object name, and Achar throws when a name is missing, so a renamed control
// fails the test.
class JanelaConselheiro : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Without this, a message box would block the offscreen test. The recordings are cleared at
    // both ends so one test's messages never reach the next.
    Dialogos::GravarEmVezDeMostrar(true);
    Dialogos::LimparGravadas();
  }
  void TearDown() override
  {
    Dialogos::LimparGravadas();
    // VirgulaDecimalDoLocale switches the default locale to Brazilian Portuguese. Restoring C
    // keeps the other tests on the dot separator.
    QLocale::setDefault(QLocale::c());
  }

  QLineEdit* Edit(const char* nome) { return Achar<QLineEdit>(j_, nome); }
  QCheckBox* Caixa(const char* nome) { return Achar<QCheckBox>(j_, nome); }
  QString Texto(const char* nome) { return Achar<QLabel>(j_, nome)->text(); }
  // Splitting on '\n' turns an empty memo into one empty string, which is why an empty memo
  // compares equal to QStringList{QString()}.
  QStringList Memo() { return Achar<QPlainTextEdit>(j_, "Memo1")->toPlainText().split(QLatin1Char('\n')); }
  QListWidget* Cpus() { return Achar<QListWidget>(j_, "nCheckListBoxCPU"); }
  QComboBox* PageSize() { return Achar<QComboBox>(j_, "ComboBoxPageSize"); }
  // Como o operador: a escolha na lista dispara o tratador.
  void Escolher(int indice)
  {
    // setCurrentIndex alone does not emit activated, since Qt sends that only on a user's choice.
    // Emitting it by hand runs the same handler the operator would.
    PageSize()->setCurrentIndex(indice);
    emit PageSize()->activated(indice);
  }
  // Como o operador sai de um campo com Tab.
  void Sair(const char* nome)
  {
    // The handlers for leaving a field receive the same focus-out event that a Tab would send.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Edit(nome), &saida);
  }
  std::vector<bool> Marcas()
  {
    std::vector<bool> m;
    for (int i = 0; i < Cpus()->count(); ++i)
      m.push_back(Cpus()->item(i)->checkState() == Qt::Checked);
    return m;
  }
  bool BotaoSalvar()
  {
    const bool ligado = Achar<QPushButton>(j_, "ButtonSalvarConfiguracoes")->isEnabled();
    // The label beside the button must follow its enabled state, and a mismatch fails the test
    // here.
    EXPECT_EQ(Achar<QLabel>(j_, "LabelButtonSalvarConfiguracoes")->isEnabled(), ligado);
    return ligado;
  }
  QStringList Mensagens()
  {
    QStringList m;
    for (const auto& g : Dialogos::MensagensGravadas())
      m << g.texto;
    return m;
  }

  // tmp_ is declared before j_, so the window is destroyed first and the folder afterwards.
  PastaTemporaria tmp_;
  TnfrmFirebirdConf j_;
};

} // namespace

// A fresh window runs no handler. Every field is empty except the database path, user and password
// defaults. No page size is selected (index -1), no CPU is listed and saving is off.
TEST_F(JanelaConselheiro, CriadaSemRodarNadaComOsPadroes)
{
  EXPECT_EQ(j_.windowTitle(), QStringLiteral("nfrmFirebirdConf"));
  EXPECT_EQ(j_.size(), QSize(706, 642));
  for (const char* nome : {"nEditMemoria", "nEditPerc", "nEditQuantCPU", "nEditDirFB", "nEditArqFbConf",
                           "nEditServidor", "nEditPorta", "nEditQuantUsuario"})
    EXPECT_TRUE(Edit(nome)->text().isEmpty()) << nome;
  EXPECT_EQ(Edit("nEditArquivo")->text(), QStringLiteral("/var/lib/firebird/3.0/data/tessora.fdb"));
  EXPECT_EQ(Edit("nEditUsuario")->text(), QStringLiteral("SYSDBA"));
  EXPECT_EQ(Edit("nEditSenha")->text(), Q(SenhaPadrao()));
  EXPECT_EQ(Edit("nEditSenha")->echoMode(), QLineEdit::Password);
  // Numeric fields are right-aligned.
  for (const char* nome : {"nEditMemoria", "nEditPerc", "nEditQuantCPU", "nEditPorta", "nEditQuantUsuario"})
    EXPECT_TRUE(Edit(nome)->alignment() & Qt::AlignRight) << nome;
  EXPECT_EQ(Edit("nEditPerc")->toolTip(),
            QStringLiteral("para servidores dedicados ao firebird pode ser usado 80%"));
  EXPECT_EQ(PageSize()->toolTip(),
            QStringLiteral("O padrão anterior era 4096, mas estamos mudando para 8192."));
  EXPECT_EQ(PageSize()->currentIndex(), -1);
  QStringList itens;
  for (int i = 0; i < PageSize()->count(); ++i)
    itens << PageSize()->itemText(i);
  EXPECT_EQ(itens, (QStringList{QStringLiteral("Não sei"), QStringLiteral("4096"), QStringLiteral("8192"),
                                QStringLiteral("16384")}));
  EXPECT_EQ(Caixa("nCheckBoxEhServidor")->text(),
            QStringLiteral("Esta máquina é o servidor do bando de dados firebird?"));
  EXPECT_FALSE(Caixa("nCheckBoxEhServidor")->isChecked() || Caixa("nCheckBoxdedicado")->isChecked() ||
               Caixa("nCheckBoxClassic")->isChecked());
  EXPECT_EQ(Texto("LabelFireBird"), QStringLiteral("Versão: "));
  EXPECT_EQ(Achar<QPushButton>(j_, "ButtonSalvarConfiguracoes")->text(),
            QStringLiteral("&Salvar Configurações"));
  EXPECT_FALSE(BotaoSalvar());
  EXPECT_EQ(Cpus()->count(), 0);
  EXPECT_TRUE(Achar<QPlainTextEdit>(j_, "Memo1")->toPlainText().isEmpty());
  EXPECT_FALSE(Achar<QPlainTextEdit>(j_, "Memo1")->isReadOnly());
}

TEST_F(JanelaConselheiro, ExemplosDigitados)
{
  // keyClicks types one character at a time, so the handlers run on each key. The memory label
  // already shows 80% of 16384, which is 13107 MB.
  QTest::keyClicks(Edit("nEditMemoria"), QStringLiteral("16384"));
  QTest::keyClicks(Edit("nEditPerc"), QStringLiteral("80"));
  EXPECT_EQ(Texto("nLabelMemFB"), QStringLiteral("13107 MB"));
  QTest::keyClicks(Edit("nEditQuantCPU"), QStringLiteral("4"));
  EXPECT_EQ(Cpus()->item(3)->text(), QStringLiteral("CPU 4"));
  // The first CPU is left unchecked while neither Classic nor dedicated is marked.
  EXPECT_EQ(Marcas(), (std::vector<bool>{false, true, true, true}));
  QTest::keyClicks(Edit("nEditQuantUsuario"), QStringLiteral("20"));
  EXPECT_FALSE(BotaoSalvar()) << "sem tamanho de página não há proposta";
  // Index 2 is 8192. Only with it is there a proposal, and the proposal matches example A of the
  // CLI.
  Escolher(2);
  EXPECT_EQ(
      Memo(),
      (QStringList{QStringLiteral("DefaultDbCachePages = 186413"), QStringLiteral("TempBlockSize = 1048576"),
                   QStringLiteral("TempCacheLimit = 12216795864"), QStringLiteral("LockMemSize = 3145728"),
                   QStringLiteral("CpuAffinityMask = 14"),
                   QStringLiteral("#Memoria Maxima: 13743891160 13107 MB")}));
  // The proposal alone turns saving on.
  EXPECT_TRUE(BotaoSalvar());

  // Desmarcar todos os processadores à mão tira a proposta.
  for (int i = 1; i < 4; ++i)
    Cpus()->item(i)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Memo(), QStringList{QString()});
  EXPECT_FALSE(BotaoSalvar());
  Cpus()->item(0)->setCheckState(Qt::Checked);
  // With only CPU 1 checked the mask is 1.
  EXPECT_EQ(Memo().value(4), QStringLiteral("CpuAffinityMask = 1"));
  // O mesmo texto na quantidade não refaz a lista: as marcas feitas à mão ficam.
  Edit("nEditQuantCPU")->setText(QStringLiteral("4"));
  EXPECT_EQ(Marcas(), (std::vector<bool>{true, false, false, false}));

  // Exemplo B: Classic marca todos e não há linha de CpuAffinityMask.
  Edit("nEditMemoria")->setText(QStringLiteral("8192"));
  Edit("nEditPerc")->setText(QStringLiteral("50"));
  Edit("nEditQuantUsuario")->setText(QStringLiteral("10"));
  // Index 1 is 4096.
  Escolher(1);
  Caixa("nCheckBoxClassic")->click();
  EXPECT_EQ(Marcas(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(
      Memo(),
      (QStringList{QStringLiteral("DefaultDbCachePages = 11650"), QStringLiteral("TempBlockSize = 1048576"),
                   QStringLiteral("TempCacheLimit = 381774870"), QStringLiteral("LockMemSize = 2097152"),
                   QStringLiteral("#Memoria Maxima: 4294932700 4095 MB")}));
  // Classic needs more than 0 users, so 0 takes the proposal away.
  Edit("nEditQuantUsuario")->setText(QStringLiteral("0"));
  EXPECT_FALSE(BotaoSalvar());
  Caixa("nCheckBoxClassic")->click();
  // Without Classic, 0 users still give a proposal, with LockMemSize 1048576. The first CPU is
  // left free again.
  EXPECT_EQ(Memo().value(3), QStringLiteral("LockMemSize = 1048576"));
  EXPECT_EQ(Marcas(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(JanelaConselheiro, VirgulaDecimalDoLocale)
{
  // Under pt-BR the comma is the decimal separator. It is typed after the other inputs, so the
  // last keystroke recalculates.
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  Edit("nEditMemoria")->setText(QStringLiteral("16384"));
  Edit("nEditQuantCPU")->setText(QStringLiteral("4"));
  Edit("nEditQuantUsuario")->setText(QStringLiteral("20"));
  Escolher(2);
  QTest::keyClicks(Edit("nEditPerc"), QStringLiteral("62,5"));
  // 62,5% of 16384 MB gives the same TempCacheLimit as the CLI with --perc 62,5.
  EXPECT_EQ(Memo().value(2), QStringLiteral("TempCacheLimit = 9544371769"));
  EXPECT_EQ(Texto("nLabelMemFB"), QString());
}

TEST_F(JanelaConselheiro, ServidorMarcadoLeAMaquinaEEncadeiaOsTratadores)
{
  // Uma raiz do Firebird 2 com o Classic, e um firebird.conf com a porta.
  const std::string raiz = tmp_ / "fb";
  // A root with bin/fb_inet_server is taken as Classic, as the checks below expect. The conf sets
  // port 3051 and one cache value.
  std::filesystem::create_directories(raiz + "/bin");
  GravarArquivo(raiz + "/bin/fb_inet_server", "x");
  GravarArquivo(raiz + "/firebird.conf", "RemoteServicePort = 3051\nDefaultDbCachePages = 300\n");
  // FIREBIRD points the machine reading at this root only while the variable lives.
  // LerDadosMaquina gives the memory and CPU count the window is expected to show.
  VariavelTrocada variavel("FIREBIRD", raiz);
  const DadosMaquina maquina = LerDadosMaquina();

  Edit("nEditQuantUsuario")->setText(QStringLiteral("20"));
  Escolher(2);
  // Ticking the server box chains the handlers. They fill memory, 50%, the Firebird folder,
  // Classic, the conf path and its current values, server and port, CPU count and marks, and then
  // calculate and query the server.
  Caixa("nCheckBoxEhServidor")->click();

  EXPECT_EQ(Edit("nEditMemoria")->text(), Q(maquina.memoriaMB));
  EXPECT_EQ(Edit("nEditPerc")->text(), QStringLiteral("50"));
  EXPECT_EQ(Edit("nEditDirFB")->text(), Q(raiz));
  EXPECT_TRUE(Caixa("nCheckBoxClassic")->isChecked());
  EXPECT_EQ(Edit("nEditArqFbConf")->text(), Q(raiz + "/firebird.conf"));
  // The conf has no CpuAffinityMask, so no mask line is shown. Keys it lacks show the
  // current-value defaults.
  EXPECT_EQ(Texto("LabelCfgAtual"), QStringLiteral("DefaultDbCachePages = 300\nTempBlockSize = 1048576\n"
                                                   "TempCacheLimit = 67108864\nLockMemSize = 1048576"));
  EXPECT_EQ(Edit("nEditServidor")->text(), QStringLiteral("LocalHost"));
  EXPECT_EQ(Edit("nEditPorta")->text(), QStringLiteral("3051"));
  EXPECT_EQ(Edit("nEditQuantCPU")->text(), Q(maquina.processadores));
  EXPECT_EQ(Cpus()->count(), std::stoi(maquina.processadores));
  // Classic marks every CPU, whatever their number on this machine.
  EXPECT_EQ(Marcas(), std::vector<bool>(static_cast<std::size_t>(Cpus()->count()), true)) << "Classic: todos";
  // A proposta da máquina inteira, pelo núcleo com as mesmas entradas.
  Conselheiro nucleo;
  // These are the same inputs the window has: the machine's memory, 50%, a dot separator, 8192, 20
  // users and every CPU marked.
  const ResultadoCalculo esperado =
      nucleo.CalcularConfiguracao({maquina.memoriaMB, "50", '.', "8192", "20", true,
                                   std::vector<bool>(static_cast<std::size_t>(Cpus()->count()), true)});
  ASSERT_TRUE(esperado.proposta);
  // Both sides are joined with '|', so a mismatch prints as one readable string.
  EXPECT_EQ(Memo().join(QLatin1Char('|')).toStdString(), [&] {
    std::string s;
    for (const auto& l : esperado.linhas)
      s += (s.empty() ? "" : "|") + l;
    return s;
  }());
  EXPECT_TRUE(BotaoSalvar());
  // A consulta foi feita (LocalHost/3051 e o banco padrão) e falhou: o motivo está no rótulo, e o
  // tamanho de página escolhido continua.
  EXPECT_FALSE(Texto("nLabelInfoConexao").isEmpty());
  EXPECT_EQ(PageSize()->currentIndex(), 2);

  // "Dedicado" com o servidor marcado relê a máquina: 80 %.
  Caixa("nCheckBoxdedicado")->click();
  EXPECT_EQ(Edit("nEditPerc")->text(), QStringLiteral("80"));
  // Desmarcar o servidor não limpa nada.
  Caixa("nCheckBoxEhServidor")->click();
  EXPECT_EQ(Edit("nEditMemoria")->text(), Q(maquina.memoriaMB));
  EXPECT_EQ(Edit("nEditArqFbConf")->text(), Q(raiz + "/firebird.conf"));
  // Com o servidor desmarcado, "dedicado" deixa o percentual digitado e só remarca e recalcula.
  Caixa("nCheckBoxClassic")->click();
  Edit("nEditPerc")->setText(QStringLiteral("62"));
  // After Classic is turned off, the first CPU stays marked because dedicated is checked, unless
  // there is only one CPU.
  EXPECT_TRUE(Marcas().front() || Cpus()->count() == 1);
  Caixa("nCheckBoxdedicado")->click(); // desmarca
  EXPECT_EQ(Edit("nEditPerc")->text(), QStringLiteral("62"));
  if (Cpus()->count() > 1) {
    EXPECT_FALSE(Marcas().front())
        << "compartilhada e sem Classic: o primeiro processador fica para o sistema";
  }
  Caixa("nCheckBoxdedicado")->click(); // marca
  EXPECT_EQ(Edit("nEditPerc")->text(), QStringLiteral("62"));
  // Marking dedicated again gives the first CPU back.
  EXPECT_TRUE(Marcas().front());
  // No dialog was raised anywhere along the chain, including the failed query.
  EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelaConselheiro, ConsultaAoServidorDeVerdade)
{
  // The database has 16384-byte pages, which is the last item in the list, so the combo can be
  // seen following the server.
  EXIGIR_SERVIDOR_FIREBIRD();
  const std::string banco = CriarBancoServido(tmp_, "base.fdb", 16384);
  const std::string senha = SenhaDoServidorDeTeste();
  Edit("nEditServidor")->setText(QStringLiteral("LocalHost"));
  Edit("nEditPorta")->setText(QStringLiteral("3050"));
  Edit("nEditSenha")->setText(Q(senha));
  // Mudar o banco consulta (sem escolha de tamanho: a primeira consulta não é pulada).
  Edit("nEditArquivo")->setText(Q(banco));
  // The query succeeded: there is no error text, and the combo now shows the server's page size.
  EXPECT_EQ(Texto("nLabelInfoConexao"), QString());
  EXPECT_EQ(PageSize()->currentText(), QStringLiteral("16384"));
  EXPECT_TRUE(Texto("LabelFireBird").startsWith(QStringLiteral("Versão: LI-V")))
      << Texto("LabelFireBird").toStdString();
  // The base label reads host/port:path.
  EXPECT_EQ(Texto("LabelBase"), Q("LocalHost/3050:" + banco));
  EXPECT_EQ(Texto("nLabelConectados"), QString());

  // Três outras conexões; "Não sei" força a consulta.
  {
    // The three extra attachments, made through the loaded client library, live only inside this
    // block.
    const auto cliente = ClienteFirebird::Carregar();
    std::vector<std::unique_ptr<ConexaoFirebird>> outras;
    for (int i = 0; i < 3; ++i)
      outras.push_back(std::make_unique<ConexaoFirebird>(*cliente, "127.0.0.1:" + banco, "SYSDBA", senha));
    Escolher(0);
    // The label counts the three other attachments, and the combo goes back from index 0 to 16384,
    // index 3.
    EXPECT_EQ(Texto("nLabelConectados"), QStringLiteral("Agora tem: 3"));
    EXPECT_EQ(PageSize()->currentIndex(), 3);
  }

  // Uma senha errada, ao sair do campo: o texto do Firebird.
  Edit("nEditSenha")->setText(QStringLiteral("errada"));
  Sair("nEditSenha");
  EXPECT_TRUE(
      Texto("nLabelInfoConexao").startsWith(QStringLiteral("Your user name and password are not defined")))
      << Texto("nLabelInfoConexao").toStdString();
  // A failed connection also clears the base label.
  EXPECT_EQ(Texto("LabelBase"), QString());
  // Sair de novo sem mudar nada não tenta de novo; "Não sei" tenta.
  Achar<QLabel>(j_, "nLabelInfoConexao")->clear();
  Sair("nEditSenha");
  Sair("nEditUsuario");
  EXPECT_EQ(Texto("nLabelInfoConexao"), QString());
  Escolher(0);
  EXPECT_FALSE(Texto("nLabelInfoConexao").isEmpty());
  // With no answer, "Não sei" stays selected.
  EXPECT_EQ(PageSize()->currentIndex(), 0) << "sem resposta a escolha fica";
  // Uma porta fechada, ao sair do campo da porta.
  Edit("nEditSenha")->setText(Q(senha));
  Edit("nEditPorta")->setText(QStringLiteral("1"));
  Sair("nEditPorta");
  EXPECT_TRUE(Texto("nLabelInfoConexao").startsWith(QStringLiteral("Unable to complete network request")))
      << Texto("nLabelInfoConexao").toStdString();
  // After the failed query the window is not left busy.
  EXPECT_FALSE(j_.ocupado());
}

TEST_F(JanelaConselheiro, SalvarAProposta)
{
  const std::string conf = tmp_ / "firebird.conf";
  GravarArquivo(conf, "# conf\nLockMemSize = 1\n");
  // Setting the conf path reads the file at once and fills in the default port 3050.
  Edit("nEditArqFbConf")->setText(Q(conf));
  EXPECT_TRUE(Texto("LabelCfgAtual").contains(QStringLiteral("LockMemSize = 1\n")));
  EXPECT_EQ(Edit("nEditPorta")->text(), QStringLiteral("3050"));
  // O cálculo vem depois da leitura: sem proposta o botão fica desligado.
  EXPECT_FALSE(BotaoSalvar());

  Edit("nEditMemoria")->setText(QStringLiteral("16384"));
  Edit("nEditPerc")->setText(QStringLiteral("80"));
  Edit("nEditQuantCPU")->setText(QStringLiteral("4"));
  Edit("nEditQuantUsuario")->setText(QStringLiteral("20"));
  Escolher(2);
  // These are the same inputs as example A, so there is a proposal to save.
  ASSERT_TRUE(BotaoSalvar());
  Achar<QPushButton>(j_, "ButtonSalvarConfiguracoes")->click();
  EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
  // The existing LockMemSize line is rewritten in place, after the untouched first line.
  EXPECT_EQ(LerArquivoBinario(conf).substr(0, 28), "# conf\nLockMemSize = 3145728");
  // After saving, the current-config label shows the file as it now stands. Mask 14 is followed by
  // its CPU names.
  EXPECT_EQ(Texto("LabelCfgAtual").toStdString(), "DefaultDbCachePages = 186413\nTempBlockSize = 1048576\n"
                                                  "TempCacheLimit = 12216795864\nLockMemSize = 3145728\n"
                                                  "CpuAffinityMask = 14 #CPU 2, CPU 3, CPU 4");
  EXPECT_TRUE(BotaoSalvar());
  // The folder now holds the conf and one backup.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.caminho()), {}), 2) << "o backup";

  // Outra gravação no mesmo milissegundo é improvável aqui; a que falha no backup mostra o erro do
  // sistema: o backup não pode ser criado numa pasta que não existe mais.
  std::filesystem::remove_all(tmp_.caminho());
  Achar<QPushButton>(j_, "ButtonSalvarConfiguracoes")->click();
  // Exactly one message is recorded, with the error icon.
  ASSERT_EQ(Mensagens().size(), 1);
  EXPECT_TRUE(Mensagens()[0].startsWith(QStringLiteral("Não foi possível fazer o backup de ")))
      << Mensagens()[0].toStdString();
  EXPECT_EQ(Dialogos::MensagensGravadas()[0].icone, Icone::Erro);
}
