// A janela do assistente, fora da tela, guiada pelos nomes dos objetos, com ferramentas reais.
#include "auxiliares/firebird_teste.h"
#include "auxiliares/janela_teste.h"
#include "auxiliares/variavel_trocada.h"
#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "comum/janela/traducao.h"
#include "plataforma/instalacao.h"
#include "wizard/janela/nfrmSalvabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

// Dialogs are recorded instead of shown, so the tests never block on a message box and can read
// its text; the records are cleared before and after each test.
class Janela : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Dialogos::GravarEmVezDeMostrar(true);
    Dialogos::LimparGravadas();
  }
  void TearDown() override { Dialogos::LimparGravadas(); }

  QStringList Mensagens() const
  {
    QStringList textos;
    for (const auto& m : Dialogos::MensagensGravadas())
      textos << m.texto;
    return textos;
  }
  // Page 0 is Arquivos, 1 is Verificar and 2 is Recuperar, as the window title and the state table
  // below show.
  int Pagina(TnFrmVisual1& j) { return Achar<QTabWidget>(j, "nPageControl1")->currentIndex(); }
  void Campos(TnFrmVisual1& j, const std::string& banco, const std::string& gfix, const std::string& gbak)
  {
    // Fills the database, gfix and gbak fields by object name, just as the user would type them.
    Achar<QLineEdit>(j, "nEditGDB")->setText(Q(banco));
    Achar<QLineEdit>(j, "nEditgfix")->setText(Q(gfix));
    Achar<QLineEdit>(j, "nEditgbak")->setText(Q(gbak));
  }
  // Como depois de uma verificação com as ferramentas reais: a recuperação trabalha sobre o banco
  // verificado. A verificação não deixa mensagem gravada.
  void VerificadoAntes(TnFrmVisual1& j, const std::string& banco)
  {
    Campos(j, banco, ProcurarNoPath("gfix"), ProcurarNoPath("gbak"));
    j.assistente().Verificar();
    // Clears what the check recorded, so each case starts counting messages from zero.
    Dialogos::LimparGravadas();
  }
  PastaTemporaria tmp_;
};

} // namespace

TEST_F(Janela, BackupNoArgumentoDesligaOsBotoesDeBanco)
{
  // A backup extension in the argument, upper case here, switches off the buttons that only work
  // on a database; Reconstruir stays on.
  TnFrmVisual1 j({QStringLiteral("/dados/copia.GBK")});
  EXPECT_EQ(Achar<QLineEdit>(j, "nEditGDB")->text(), QStringLiteral("/dados/copia.GBK"));
  EXPECT_FALSE(Achar<QPushButton>(j, "nButtonProximo")->isEnabled());
  EXPECT_FALSE(Achar<QPushButton>(j, "ButtonArrumar")->isEnabled());
  EXPECT_FALSE(Achar<QPushButton>(j, "ButtonCopiaSegura")->isEnabled());
  EXPECT_TRUE(Achar<QPushButton>(j, "ButtonReconstruir")->isEnabled());
  // The buttons follow each change of the text, so going back to .fdb switches them on again.
  Achar<QLineEdit>(j, "nEditGDB")->setText(QStringLiteral("/dados/copia.fdb"));
  EXPECT_TRUE(Achar<QPushButton>(j, "nButtonProximo")->isEnabled());
  EXPECT_TRUE(Achar<QPushButton>(j, "ButtonArrumar")->isEnabled());
  EXPECT_TRUE(Achar<QPushButton>(j, "ButtonCopiaSegura")->isEnabled());
}

TEST_F(Janela, InicioSemArgumentoAchaOBancoAoLadoDoPrograma)
{
  const std::string banco = PastaDoPrograma() + "tessora.fdb";
  // Skips rather than overwrite a real file next to the program.
  if (ArquivoExiste(banco))
    GTEST_SKIP() << banco << " já existe";
  GravarArquivo(banco, "x");
  TnFrmVisual1 j({});
  // The file is removed as soon as the window has read it, so a failing assertion below never
  // leaves it behind.
  std::remove(banco.c_str());
  EXPECT_EQ(Achar<QLineEdit>(j, "nEditGDB")->text(), Q(banco));
  EXPECT_EQ(j.windowTitle(), QStringLiteral("Recuperar [Arquivos]"));
  EXPECT_EQ(Pagina(j), 0);
  EXPECT_EQ(Achar<QLineEdit>(j, "EditSenha")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Achar<QComboBox>(j, "cBoxPageSize")->currentText(), QStringLiteral("8192"));
  // gfix is looked for automatically only when it is in PATH.
  if (!ProcurarNoPath("gfix").empty()) {
    EXPECT_TRUE(ArquivoExiste(Achar<QLineEdit>(j, "nEditgfix")->text().toStdString()));
  }
  // Um caminho completo no argumento fica como está.
  TnFrmVisual1 outra({Q(tmp_ / "nao-existe.fdb")});
  EXPECT_EQ(Achar<QLineEdit>(outra, "nEditGDB")->text(), Q(tmp_ / "nao-existe.fdb"));
}

TEST_F(Janela, NavegacaoPelaTabelaDeEstados)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 200);
  enum Botao
  {
    Proximo,
    Anterior
  };
  // Each row: start page, selected answer, whether gfix points to a missing file, button pressed,
  // expected page afterwards, expected message and whether a recovery ran. For example,
  // verificar_proximo_nao goes from page 1 back to 0 with no message, while
  // verificar_proximo_sem_resposta stays on 1.
  struct Caso
  {
    const char* nome;
    int pagina;
    Resposta resposta;
    bool gfixAusente;
    Botao botao;
    int paginaDepois;
    const char* mensagem; // início da mensagem mostrada, ou nullptr para nenhuma
    bool recuperou;
  } casos[] = {
      {"arquivos_proximo", 0, Resposta::Nenhuma, false, Proximo, 1, "Nenhum erro detectado na base.", false},
      {"arquivos_proximo_sem_gfix", 0, Resposta::Nenhuma, true, Proximo, 0, "Arquivo ", false},
      {"arquivos_anterior", 0, Resposta::Nenhuma, false, Anterior, 0, nullptr, false},
      {"verificar_proximo_sim", 1, Resposta::Sim, false, Proximo, 2, "Banco de dados restaurado em: ", true},
      {"verificar_proximo_nao", 1, Resposta::Nao, false, Proximo, 0, nullptr, false},
      {"verificar_proximo_sem_resposta", 1, Resposta::Nenhuma, false, Proximo, 1, nullptr, false},
      {"verificar_anterior_com_resposta", 1, Resposta::Nao, false, Anterior, 0, nullptr, false},
      {"verificar_anterior_sem_resposta", 1, Resposta::Nenhuma, false, Anterior, 1, nullptr, false},
      {"recuperar_proximo", 2, Resposta::Nenhuma, false, Proximo, 0, nullptr, false},
      {"recuperar_anterior", 2, Resposta::Nenhuma, false, Anterior, 1, nullptr, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Dialogos::LimparGravadas();
    // A new window for each case, so no state carries over from the previous row.
    TnFrmVisual1 j({});
    VerificadoAntes(j, banco);
    const std::string gfix = c.gfixAusente ? tmp_ / "gfix" : ProcurarNoPath("gfix");
    Campos(j, banco, gfix, ProcurarNoPath("gbak"));
    Achar<QTabWidget>(j, "nPageControl1")->setCurrentIndex(c.pagina);
    j.SelecionarResposta(c.resposta);
    // Filled with a marker so that a recovery shows up as the memo being replaced by text starting
    // with "Aguarde...".
    Achar<QPlainTextEdit>(j, "MemoResultado")->setPlainText(QStringLiteral("antes"));

    Achar<QPushButton>(j, c.botao == Proximo ? "nButtonProximo" : "nButtonAnterior")->click();

    EXPECT_EQ(Pagina(j), c.paginaDepois);
    const QStringList m = Mensagens();
    if (c.mensagem) {
      ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
    } else {
      EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('|')).toStdString();
    }
    const QString memo = Achar<QPlainTextEdit>(j, "MemoResultado")->toPlainText();
    EXPECT_EQ(memo.startsWith(QStringLiteral("Aguarde... tentanto recuperar.")), c.recuperou)
        << memo.toStdString();
    // Leaving the Verificar page must clear both answers; staying on it keeps them.
    const bool checaResposta = c.pagina == 1 && c.paginaDepois != 1;
    if (checaResposta) {
      EXPECT_FALSE(Achar<QRadioButton>(j, "RadioSim")->isChecked() ||
                   Achar<QRadioButton>(j, "RadioNao")->isChecked());
    }
    // The title always follows the tab that ends up current.
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Recuperar [") +
                                   Achar<QTabWidget>(j, "nPageControl1")->tabText(c.paginaDepois) +
                                   QStringLiteral("]"));
    if (c.gfixAusente) {
      EXPECT_EQ(m.value(0), QStringLiteral("Arquivo ") + Q(gfix) + QStringLiteral(" não existe."));
    }
  }
}

TEST_F(Janela, VerificacaoDeBancoDanificadoPreSelecionaSimERepetirRefaz)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 2000);
  // Two damaged data pages make gfix report errors.
  DanificarPaginasDeDados(banco, 2);
  TnFrmVisual1 j({});
  Campos(j, banco, ProcurarNoPath("gfix"), ProcurarNoPath("gbak"));
  Achar<QPushButton>(j, "nButtonProximo")->click();
  ASSERT_EQ(Pagina(j), 1);
  ASSERT_EQ(Mensagens().size(), 1);
  EXPECT_TRUE(
      Mensagens()[0].startsWith(QStringLiteral("Esta base está com problema. Prossiga a recuperação!\n\n")));
  // After a problem is found, Sim is selected by default.
  EXPECT_TRUE(Achar<QRadioButton>(j, "RadioSim")->isChecked());

  // The user switches to Não, and Repetir runs the check again, which adds a second message and
  // selects Sim again.
  Achar<QRadioButton>(j, "RadioNao")->setChecked(true);
  Achar<QPushButton>(j, "ButtonRepetir")->click();
  EXPECT_EQ(Mensagens().size(), 2);
  EXPECT_TRUE(Achar<QRadioButton>(j, "RadioSim")->isChecked());

  // Um backup no campo: "Repetir" recusa com a mensagem de erro e a janela segue.
  Achar<QLineEdit>(j, "nEditGDB")->setText(Q(tmp_ / "base.fbk"));
  Achar<QPushButton>(j, "ButtonRepetir")->click();
  // The refusal is the third recorded message and uses the error icon.
  ASSERT_EQ(Dialogos::MensagensGravadas().size(), 3);
  EXPECT_EQ(Dialogos::MensagensGravadas()[2].texto,
            QStringLiteral("Este recurso só funciona para base de dados, não bakcups"));
  EXPECT_EQ(Dialogos::MensagensGravadas()[2].icone, Icone::Erro);
}

TEST_F(Janela, ASenhaNuncaApareceNosArgumentosNemNoMemoEAJanelaSeguePintada)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 500);
  const std::string registro = tmp_ / "argumentos.txt";
  // Embrulhos que anotam a linha de comando que o sistema vê (/proc) e o ambiente, e seguem.
  const auto embrulho = [&](const std::string& nome) {
    const std::string caminho = tmp_ / nome;
    GravarArquivo(caminho, "#!/bin/sh\ntr '\\0' ' ' < /proc/$$/cmdline >> '" + registro +
                               "'\necho \" ISC_PASSWORD=$ISC_PASSWORD\" >> '" + registro + "'\nexec '" +
                               ProcurarNoPath(nome) + "' \"$@\"\n");
    ::chmod(caminho.c_str(), 0755);
    return caminho;
  };
  TnFrmVisual1 j({});
  VerificadoAntes(j, banco);
  Campos(j, banco, embrulho("gfix"), embrulho("gbak"));
  const QString senha = QStringLiteral("Segredo-Unico-42");
  Achar<QLineEdit>(j, "EditSenha")->setText(senha);

  bool progressoVisivel = false;
  QTimer espia;
  // Every 5 ms this records whether the progress label was visible while the window was busy; it
  // can only fire if the window keeps handling events while the tool runs.
  QObject::connect(&espia, &QTimer::timeout, [&] {
    progressoVisivel =
        progressoVisivel || (j.ocupado() && Achar<QLabel>(j, "LabelProgresso")->isVisibleTo(&j));
  });
  espia.start(5);
  // Direto da página Verificar: embrulhos de shell não têm versão, e a guarda da página Arquivos
  // os recusaria.
  Achar<QTabWidget>(j, "nPageControl1")->setCurrentIndex(1);
  j.SelecionarResposta(Resposta::Sim);
  Achar<QPushButton>(j, "nButtonProximo")->click();
  espia.stop();

  ASSERT_EQ(Pagina(j), 2);
  const QString memo = Achar<QPlainTextEdit>(j, "MemoResultado")->toPlainText();
  EXPECT_TRUE(memo.contains(QStringLiteral("Banco de dados restaurado em: "))) << memo.toStdString();
  EXPECT_FALSE(memo.contains(senha));
  EXPECT_TRUE(memo.contains(QStringLiteral("-PAS ******")));
  const QString linhas = Q(LerArquivoBinario(registro));
  // Reparo, backup e restauração.
  EXPECT_EQ(linhas.count(QStringLiteral("ISC_PASSWORD=") + senha), 3) << linhas.toStdString();
  // The total count equals the environment-line count, so the password never appeared in a command
  // line.
  EXPECT_EQ(linhas.count(senha), 3) << "a senha apareceu fora do ambiente:\n" << linhas.toStdString();
  EXPECT_TRUE(progressoVisivel) << "a janela não serviu eventos enquanto a ferramenta rodava";
}

TEST_F(Janela, BotoesDeReconstrucaoEArrumar)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 300);
  TnFrmVisual1 j({});
  Campos(j, banco, ProcurarNoPath("gfix"), ProcurarNoPath("gbak"));
  // Copia segura writes the rebuilt database to the next free name, base_1.fdb, and reports it in
  // a single message.
  Achar<QPushButton>(j, "ButtonCopiaSegura")->click();
  EXPECT_EQ(Pagina(j), 2);
  ASSERT_EQ(Mensagens().size(), 1) << Mensagens().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Mensagens()[0], QStringLiteral("Banco de dados reconstruido em: ") + Q(tmp_ / "base_1.fdb"));
  const QStringList linhas =
      Achar<QPlainTextEdit>(j, "MemoResultado")->toPlainText().split(QLatin1Char('\n'));
  // The memo's third line begins with the button's caption, & included.
  EXPECT_TRUE(linhas.value(2).startsWith(QStringLiteral("&Copia segura "))) << linhas.value(2).toStdString();

  // Um backup no campo: "Arrumar" recusa; a restauração pelo Backup/Restore religa os botões.
  Dialogos::LimparGravadas();
  Achar<QLineEdit>(j, "nEditGDB")->setText(Q(tmp_ / "base.fbk"));
  EXPECT_FALSE(Achar<QPushButton>(j, "nButtonProximo")->isEnabled());
  Achar<QPushButton>(j, "ButtonArrumar")->click(); // desligado: nada acontece
  EXPECT_TRUE(Mensagens().isEmpty());
  // With a backup in the field, Backup/Restore restores it onto the database path, after which the
  // database-only buttons are on again.
  Achar<QPushButton>(j, "ButtonBackupRestore")->click();
  ASSERT_EQ(Mensagens().size(), 1);
  EXPECT_EQ(Mensagens()[0], QStringLiteral("Banco de dados reconstruido em: ") + Q(banco));
  EXPECT_TRUE(Achar<QPushButton>(j, "nButtonProximo")->isEnabled());
  EXPECT_TRUE(Achar<QPushButton>(j, "ButtonArrumar")->isEnabled());
  Achar<QPushButton>(j, "ButtonArrumar")->click();
  ASSERT_EQ(Dialogos::MensagensGravadas().size(), 2);
  EXPECT_EQ(Dialogos::MensagensGravadas()[1].texto,
            QStringLiteral("Este recurso só funciona para base de dados, não bakcups"));
}

TEST_F(Janela, FecharNoMeioPerguntaInterrompeEPoeTudoDeVolta)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 300);
  GravarArquivo(tmp_ / "base.fbk", "backup do operador");
  // Um gfix que demora: a janela é fechada enquanto ele roda.
  const std::string lento = tmp_ / "gfix-lento";
  GravarArquivo(lento, "#!/bin/sh\nsleep 60\n");
  ::chmod(lento.c_str(), 0755);
  TnFrmVisual1 j({});
  Campos(j, banco, lento, ProcurarNoPath("gbak"));
  j.show();
  // Answers are used in order: the first close request gets Não, the second gets Sim.
  Dialogos::DefinirProximaResposta(false);
  Dialogos::DefinirProximaResposta(true);
  bool ocupadoNaPrimeira = false;
  // The click does not return while gfix runs, so this timer fires inside it: the first close is
  // declined and the work goes on, and 100 ms later a second close is confirmed and interrupts it.
  QTimer::singleShot(300, &j, [&] {
    ocupadoNaPrimeira = j.ocupado();
    j.close();                                       // "Não": segue
    QTimer::singleShot(100, &j, [&] { j.close(); }); // "Sim": interrompe
  });
  Achar<QPushButton>(j, "ButtonArrumar")->click();
  // Lets the close that is still pending finish after the click returns.
  QCoreApplication::processEvents();

  EXPECT_TRUE(ocupadoNaPrimeira);
  const QStringList m = Mensagens();
  ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(m[0], QStringLiteral("Interromper a operação em andamento?"));
  EXPECT_EQ(m[1], m[0]);
  EXPECT_FALSE(j.isVisible()) << "a janela não fechou depois de interromper";
  const QString memo = Achar<QPlainTextEdit>(j, "MemoResultado")->toPlainText();
  EXPECT_TRUE(memo.endsWith(QStringLiteral("\nInterrompido"))) << memo.toStdString();
  // O backup do operador voltou ao seu nome; a cópia antes do reparo fica; o banco não mudou de lugar.
  EXPECT_EQ(LerArquivoBinario(tmp_ / "base.fbk"), "backup do operador");
  EXPECT_FALSE(ArquivoExiste(tmp_ / "base_1.fbk"));
  // The copy made before the repair is kept, while the backup moved aside goes back to its name.
  EXPECT_TRUE(ArquivoExiste(tmp_ / "baseANTES_REPARO.fdb"));
  EXPECT_EQ(ContarLinhas(banco), 300);
}

TEST_F(Janela, EscolhaDeArquivosFiltraOQueSeProcuraETudo)
{
  TnFrmVisual1 j({});
  const QString todos = QStringLiteral("Todos os arquivos (*)");
  const struct
  {
    const char* botao;
    const char* edit;
    QStringList filtros;
  } casos[] = {
      {"nSpeedButtonBancoDeDados",
       "nEditGDB",
       {QStringLiteral("Bancos e backups Firebird (*.fdb *.gdb *.fbk *.gbk)"), todos}},
      {"nSpeedButtonGfix",
       "nEditgfix",
       {Q(NomeGfix()) + QStringLiteral(" (") + Q(NomeGfix()) + QStringLiteral(")"), todos}},
      {"nSpeedButtonGbak",
       "nEditgbak",
       {Q(NomeGbak()) + QStringLiteral(" (") + Q(NomeGbak()) + QStringLiteral(")"), todos}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    auto* edit = Achar<QLineEdit>(j, c.edit);
    // A server:path value is given to the dialog exactly as typed, as its starting point.
    edit->setText(QStringLiteral("servidor:/dados/ainda-nao.fdb"));
    // Um nome que não existe volta como foi digitado; cancelar deixa o campo como estava.
    Dialogos::DefinirProximoArquivo(QStringLiteral("/dados/outro nome"));
    Achar<QToolButton>(j, c.botao)->click();
    const Dialogos::DialogoArquivo d = Dialogos::UltimoDialogoArquivo();
    EXPECT_EQ(d.filtros, c.filtros);
    EXPECT_EQ(d.titulo, edit->toolTip());
    EXPECT_EQ(d.inicial, QStringLiteral("servidor:/dados/ainda-nao.fdb"));
    EXPECT_EQ(edit->text(), QStringLiteral("/dados/outro nome"));
    // Nothing is queued for this second click.
    Achar<QToolButton>(j, c.botao)->click();
    EXPECT_EQ(edit->text(), QStringLiteral("/dados/outro nome"));
  }
}

TEST_F(Janela, TextosDoQtEmPortugues)
{
  // Fails if the Qt translation files cannot be loaded, since the checks below depend on them.
  ASSERT_TRUE(CarregarTraducoesQt(*QCoreApplication::instance())) << "pacote qt6-translations-l10n ausente";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
  EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Copiar"));
}

TEST_F(Janela, MemoAcompanhaAltLetraNaoDigitaETamanhos)
{
  TnFrmVisual1 j({});
  j.resize(j.minimumSizeHint());
  j.show();
  // O memo mostra sempre a última linha.
  Achar<QTabWidget>(j, "nPageControl1")->setCurrentIndex(2);
  // 200 lines are more than the memo can show, so the scroll bar gets a maximum above zero.
  for (int i = 0; i < 200; ++i)
    j.AcrescentarMemo("linha " + std::to_string(i));
  QCoreApplication::processEvents();
  const QScrollBar* barra = Achar<QPlainTextEdit>(j, "MemoResultado")->verticalScrollBar();
  EXPECT_GT(barra->maximum(), 0);
  EXPECT_EQ(barra->value(), barra->maximum());

  // Alt+P com o botão desligado (um backup no campo) não vira "p" no nome.
  Achar<QTabWidget>(j, "nPageControl1")->setCurrentIndex(0);
  auto* gdb = Achar<QLineEdit>(j, "nEditGDB");
  gdb->setText(QStringLiteral("/dados/x.fbk"));
  ASSERT_FALSE(Achar<QPushButton>(j, "nButtonProximo")->isEnabled());
  QTest::keyClick(gdb, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(gdb->text(), QStringLiteral("/dados/x.fbk"));
  // The same key without Alt is still typed into the field.
  QTest::keyClick(gdb, Qt::Key_P);
  EXPECT_EQ(gdb->text(), QStringLiteral("/dados/x.fbkp")) << "uma letra sem Alt ainda se digita";

  // No tamanho mínimo a lista mostra "Manter o mesmo" inteiro; numa tela grande os botões não
  // se esticam.
  auto* lista = Achar<QComboBox>(j, "cBoxPageSize");
  lista->setCurrentIndex(0);
  // At the minimum window size the combo box still gets at least its preferred width.
  EXPECT_GE(lista->width(), lista->sizeHint().width());
  j.resize(1024, 768);
  QCoreApplication::processEvents();
  // At 1024x768 these buttons keep their preferred width.
  for (const char* botao : {"ButtonReconstruir", "ButtonArrumar", "ButtonCopiaSegura"})
    EXPECT_EQ(Achar<QPushButton>(j, botao)->width(), Achar<QPushButton>(j, botao)->sizeHint().width())
        << botao;
}

TEST_F(Janela, DuranteAFerramentaOsControlesFicamDesligadosEVoltamComoEstavam)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 300);
  // Um gfix que demora um pouco e diz algo.
  const std::string lento = tmp_ / "gfix-lento";
  // A script without output that only waits one second, long enough for the timer to sample the
  // window several times.
  GravarArquivo(lento, "#!/bin/sh\nsleep 1\n");
  ::chmod(lento.c_str(), 0755);
  TnFrmVisual1 j({});
  Campos(j, banco, lento, ProcurarNoPath("gbak"));
  j.show();
  QCoreApplication::processEvents();
  // The window size and memo height are recorded before the run, to check that nothing is resized
  // while it works.
  const QSize antes = j.size();
  const int alturaMemo = Achar<QPlainTextEdit>(j, "MemoResultado")->height();

  bool desligados = false, memoPulou = false;
  QString progresso;
  QTimer espia;
  // Samples only while busy; the last sample sets desligados and progresso, while memoPulou stays
  // true once any sample sees a different height.
  QObject::connect(&espia, &QTimer::timeout, [&] {
    if (!j.ocupado())
      return;
    desligados = !Achar<QPushButton>(j, "nButtonProximo")->isEnabled() &&
                 !Achar<QPushButton>(j, "ButtonCopiaSegura")->isEnabled() &&
                 !Achar<QLineEdit>(j, "nEditGDB")->isEnabled();
    memoPulou = memoPulou || Achar<QPlainTextEdit>(j, "MemoResultado")->height() != alturaMemo;
    progresso = Achar<QLabel>(j, "LabelProgresso")->text();
  });
  espia.start(20);
  // Direto da página Verificar: o gfix de mentira não tem versão para a guarda da página Arquivos.
  Achar<QTabWidget>(j, "nPageControl1")->setCurrentIndex(0);
  // Switched off by hand to check that the button comes back to its own earlier state and is not
  // simply switched on at the end.
  Achar<QPushButton>(j, "ButtonCopiaSegura")->setEnabled(false);
  j.assistente().Verificar();
  espia.stop();

  EXPECT_TRUE(desligados);
  EXPECT_FALSE(memoPulou);
  // The label shows the step count and the elapsed time, for example "passo 1 de 1 — 00:01, gfix
  // 00:01" during a one-second gfix.
  EXPECT_TRUE(progresso.startsWith(QStringLiteral("passo 1 de 1 — 00:0"))) << progresso.toStdString();
  EXPECT_TRUE(progresso.contains(QStringLiteral(", gfix 00:0"))) << progresso.toStdString();
  // The label is cleared once the tool ends.
  EXPECT_TRUE(Achar<QLabel>(j, "LabelProgresso")->text().isEmpty());
  EXPECT_TRUE(Achar<QPushButton>(j, "nButtonProximo")->isEnabled());
  EXPECT_TRUE(Achar<QLineEdit>(j, "nEditGDB")->isEnabled());
  EXPECT_FALSE(Achar<QPushButton>(j, "ButtonCopiaSegura")->isEnabled())
      << "o estado próprio do botão se perdeu";
  EXPECT_EQ(j.size(), antes) << "a janela mudou de tamanho";
}

TEST_F(Janela, CopiarUDFsMostraCadaFalhaNumaCaixaESucessoEmSilencio)
{
  const std::string origem = PastaDoPrograma() + "udf_" + PlataformaUDFDoSistema("");
  // The source folder sits next to the program and is shared between runs, so any folder left over
  // is an error and not something to reuse.
  ASSERT_FALSE(std::filesystem::exists(origem)) << "sobra de outra execução: " << origem;
  std::filesystem::create_directories(origem);
  GravarArquivo(origem + "/a.dll", "a");
  GravarArquivo(origem + "/b.dll", "b");
  const std::string raiz = tmp_ / "fb";
  std::filesystem::create_directories(raiz);
  // Held in an optional so FIREBIRD can be restored with reset before the assertions, which may
  // return early.
  std::optional<VariavelTrocada> firebird(std::in_place, "FIREBIRD", raiz);

  TnFrmVisual1 j({});
  // Sem a pasta de UDFs do servidor: uma caixa por arquivo.
  Achar<QPushButton>(j, "ButtonCopiarUDFs")->click();
  const QStringList falhas = Mensagens();
  // Com a pasta: cópia em silêncio.
  Dialogos::LimparGravadas();
  std::filesystem::create_directories(raiz + "/UDF");
  Achar<QPushButton>(j, "ButtonCopiarUDFs")->click();
  const QStringList sucesso = Mensagens();
  const bool copiou = ArquivoExiste(raiz + "/UDF/a.dll") && ArquivoExiste(raiz + "/UDF/b.dll");

  // Cleanup comes before the assertions so that a failure never leaves the folder next to the
  // program.
  std::filesystem::remove_all(origem);
  firebird.reset();

  // Without the server's UDF folder each of the two files gets its own failure box, naming its
  // source and destination.
  ASSERT_EQ(falhas.size(), 2) << falhas.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(falhas[0].startsWith(QStringLiteral("TnCopiarUDFs: "))) << falhas[0].toStdString();
  EXPECT_TRUE(falhas.join(QLatin1Char('|'))
                  .contains(QStringLiteral("\nDe: ") + Q(origem + "/a.dll") + QStringLiteral("\nPara: ") +
                            Q(raiz + "/udf/a.dll")));
  EXPECT_TRUE(sucesso.isEmpty()) << sucesso.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(copiou);
}
