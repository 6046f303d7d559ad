// A partida inteira com os pacotes de verdade, no servidor Firebird real: a entrada pelo diálogo ou
// pelo ambiente, a porta de direitos, as anonimizações e o que falta em execomando.conf.
#include "auxiliares/variavel_trocada.h"
#include "banco_execomando.h"
#include "comum/janela/dialogos.h"
#include "comum/janela/texto_janela.h"
#include "guia.h"
#include "launcher/janela/dmconexao.h"
#include "launcher/janela/dmimage.h"
#include "launcher/janela/nFrmSQLSplash_U.h"
#include "launcher/janela/nanonimizador.h"
#include "launcher/janela/pacotes_executor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Um servidor que não responde, numa porta livre desta máquina: mudo (a conexão TCP completa e nada
// volta) ou surdo (a fila de conexões cheia: os pedidos de conexão são descartados).
class ServidorCalado
{
public:
  // The address is zeroed, so port 0 lets the kernel pick a free loopback port, and getsockname
  // then reads it back. The socket never accepts, so in both modes no data is ever sent to the
  // client.
  explicit ServidorCalado(bool surdo)
  {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in e{};
    e.sin_family = AF_INET;
    e.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof e;
    // A backlog of 0 for the deaf mode lets the filler connections below take the whole queue.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&e), n) != 0 || ::listen(fd_, surdo ? 0 : 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&e), &n) != 0)
      throw std::runtime_error("não abriu a porta de teste");
    porta_ = ntohs(e.sin_port);
    // Nunca aceita. Surdo: enche a fila para que o próximo pedido fique sem resposta.
    for (int i = 0; surdo && i < 3; ++i) {
      // The sockets are non-blocking, so connect returns at once while the handshake stays
      // pending. The connections stay open for the lifetime of the object.
      const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&e), sizeof e);
      enchimento_.push_back(c);
    }
  }
  // Closes the filler sockets first and then the listening socket.
  ~ServidorCalado()
  {
    for (int c : enchimento_)
      ::close(c);
    ::close(fd_);
  }
  ServidorCalado(const ServidorCalado&) = delete;
  ServidorCalado& operator=(const ServidorCalado&) = delete;
  int porta() const { return porta_; }

private:
  int fd_ = -1;
  int porta_ = 0;
  std::vector<int> enchimento_;
};

// Each test writes its own execomando.conf in a temporary folder, runs the whole startup guided by
// Guia, and then checks the packages. In tests observed here, the result code is 0 when the
// executor opens, 2 when the login is cancelled and 3 when access is refused.
class Entrada : public SuiteBancoExecomando
{
protected:
  void SetUp() override
  {
    // The base class skips the test when the server is missing, and then no fixture state is set
    // up.
    SuiteBancoExecomando::SetUp();
    if (IsSkipped())
      return;
    // Message boxes are recorded instead of shown, so refusals can be checked and no modal box
    // blocks the test.
    Dialogos::GravarEmVezDeMostrar(true);
    Dialogos::LimparGravadas();
    // The default conf names the product as the default and points its section at the fixture
    // database with rights.
    Conf("padrao=Tessora\n[Tessora]\nservidor=127.0.0.1/3050\nbanco=" + banco_->banco + "\n");
  }
  void TearDown() override
  {
    // The packages are released before the recorded messages are cleared, so nothing they still
    // hold is left for the next test.
    pacotes_.reset();
    Dialogos::LimparGravadas();
  }

  // The temporary folder is passed to the packages twice in Rodar, so this file is the conf they
  // read.
  void Conf(const std::string& conteudo) { GravarArquivo(pasta_ / "execomando.conf", conteudo); }

  // A partida inteira, guiada; os pacotes ficam para as verificações.
  int Rodar(const std::vector<std::string>& argumentos, std::deque<Guia::Passo> passos)
  {
    // The previous run's packages, with their connection, are released before the new ones are
    // built.
    pacotes_.reset();
    guia_.Passos(std::move(passos));
    // Both streams are emptied so that each run's stdout and stderr can be compared exactly.
    saida_.str({});
    erro_.str({});
    pacotes_ = std::make_unique<PacotesExecutorQt>(argumentos, pasta_.caminho() + "/", pasta_.caminho() + "/",
                                                   saida_, erro_);
    return ExecutarExecomando(*pacotes_);
  }

  static QStringList Mensagens()
  {
    QStringList textos;
    for (const auto& m : Dialogos::MensagensGravadas())
      textos << m.texto;
    return textos;
  }

  PastaTemporaria pasta_;
  std::ostringstream saida_, erro_;
  Guia guia_;
  std::unique_ptr<PacotesExecutorQt> pacotes_;
};

const QString kRecusa = QStringLiteral(
    "Este aplicativo só pode ser usado pelos administradores\nou usuários autorizados por eles.");

} // namespace

TEST_F(Entrada, OperadorEntraPeloDialogoComOsPadroesDoProdutoEOExecutorAbre)
{
  const auto& op = banco_->operador;
  // The product argument has spaces around it, and FProdutoEscolhido must come back trimmed.
  const int codigo = Rodar({"-Produto: Tessora "}, {guia_.Ler(), Guia::Entrar(op.nome, op.senha)});

  EXPECT_EQ(codigo, 0);
  ASSERT_EQ(guia_.telas.size(), 1u);
  const TelaEntrada& tela = guia_.telas[0];
  EXPECT_EQ(tela.titulo, QStringLiteral("Entrar - Tessora"));
  EXPECT_EQ(tela.servidor, QStringLiteral("127.0.0.1/3050"));
  EXPECT_EQ(tela.banco, Q(banco_->banco));
  EXPECT_TRUE(tela.mensagem.isEmpty()) << tela.mensagem.toStdString();
  EXPECT_TRUE(tela.senhaMascarada);
  EXPECT_EQ(pacotes_->FProdutoEscolhido, "Tessora");

  ASSERT_NE(pacotes_->nFrmSQL(), nullptr);
  EXPECT_TRUE(guia_.janelaPrincipal);
  const QString titulo = pacotes_->nFrmSQL()->windowTitle();
  EXPECT_TRUE(titulo.startsWith(QStringLiteral("Tessora - Executor de Comandos SQL - ")))
      << titulo.toStdString();
  EXPECT_TRUE(titulo.contains(Q(op.nome))) << titulo.toStdString();
  // The window title shows the user name but must not show the password.
  EXPECT_FALSE(titulo.contains(Q(op.senha)));
  // O splash ficou sob o diálogo e fechou quando o executor apareceu.
  EXPECT_TRUE(guia_.splashMostrado);
  EXPECT_FALSE(guia_.splashComJanela);
  EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(guia_.sobrouDialogo);
  EXPECT_EQ(erro_.str(), "");
}

TEST_F(Entrada, SenhaErradaMostraAMensagemDoFirebirdEDeixaTentarDeNovo)
{
  const auto& op = banco_->operador;
  // The same login dialog comes back after the failed attempt. The Ler step reads it between the
  // two logins, which makes three dialog steps.
  const int codigo =
      Rodar({}, {Guia::Entrar(op.nome, "senha-errada"), guia_.Ler(), Guia::Entrar(op.nome, op.senha)});
  EXPECT_EQ(codigo, 0);
  ASSERT_EQ(guia_.telas.size(), 1u);
  EXPECT_TRUE(guia_.telas[0].mensagem.contains(QStringLiteral("Your user name and password are not defined")))
      << guia_.telas[0].mensagem.toStdString();
  EXPECT_NE(pacotes_->nFrmSQL(), nullptr);
  EXPECT_EQ(guia_.dialogos, 3);
}

TEST_F(Entrada, CanceladoNaoCriaNadaAlemDaImagemEDaConexao)
{
  const int codigo = Rodar({}, {Guia::Cancelar()});
  // After a cancel, only the image and connection modules exist, and the connection is not open.
  EXPECT_EQ(codigo, 2);
  EXPECT_NE(pacotes_->nDMImage(), nullptr);
  ASSERT_NE(pacotes_->nDMConexao(), nullptr);
  EXPECT_FALSE(pacotes_->nDMConexao()->Conectado());
  EXPECT_EQ(pacotes_->nDMSQLDataSet(), nullptr);
  EXPECT_EQ(pacotes_->nDMDBXDataModel(), nullptr);
  EXPECT_EQ(pacotes_->nDMDireitoUsuario(), nullptr);
  EXPECT_EQ(pacotes_->nFrmSQL(), nullptr);
  EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(Entrada, PortaDeDireitosComUsuariosReais)
{
  // Access is required even for an administrator. An administrator opens the executor without the
  // right, while other users need dirnExecomando set to exactly '8'.
  const struct
  {
    const char* nome;
    const UsuarioTeste& usuario;
    bool abre;
  } casos[] = {
      {"administrador_sem_o_direito", banco_->administrador, true},
      {"operador_com_8", banco_->operador, true},
      {"visitante_sem_o_direito", banco_->visitante, false},
      {"valor_9", banco_->outroValor, false},
      {"sem_acesso_mesmo_administrador", banco_->bloqueado, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Dialogos::LimparGravadas();
    const int codigo = Rodar({}, {Guia::Entrar(c.usuario.nome, c.usuario.senha)});
    // A refusal gives code 3, no executor window, and exactly one warning with an Ok button.
    EXPECT_EQ(codigo, c.abre ? 0 : 3);
    EXPECT_EQ(pacotes_->nFrmSQL() != nullptr, c.abre);
    const auto& m = Dialogos::MensagensGravadas();
    if (c.abre) {
      EXPECT_TRUE(m.isEmpty());
    } else {
      ASSERT_EQ(m.size(), 1);
      EXPECT_EQ(m[0].texto, kRecusa);
      EXPECT_EQ(m[0].icone, Icone::Aviso);
      EXPECT_EQ(m[0].botoes, QStringList{QStringLiteral("Ok")});
      EXPECT_EQ(Dialogos::TituloAplicacao(), QStringLiteral("Tessora - Executor de Comandos SQL"));
    }
  }
}

TEST_F(Entrada, BancoSemAsTabelasDeDireitosRecusaEDizQuaisFaltam)
{
  // The conf here points at the database without the rights tables. The refusal shown to the user
  // is the usual one, and stderr lists both missing tables.
  Conf("[Tessora]\nservidor=127.0.0.1/3050\nbanco=" + banco_->bancoSemDireitos + "\n");
  const auto& op = banco_->operador;
  EXPECT_EQ(Rodar({}, {Guia::Entrar(op.nome, op.senha)}), 3);
  EXPECT_EQ(Mensagens(), QStringList{kRecusa});
  EXPECT_NE(erro_.str().find("USUARIO_APLICACAO, DIREITO_USUARIO"), std::string::npos) << erro_.str();
}

TEST_F(Entrada, AutomaticoEntraPorIscUserEIscPasswordSemDialogoNemSplash)
{
  const auto& op = banco_->operador;
  VariavelTrocada usuario("ISC_USER", op.nome);
  VariavelTrocada senha("ISC_PASSWORD", op.senha);
  // With -Automatico the login comes from ISC_USER and ISC_PASSWORD. No dialog appears, and the
  // splash object is created but never shown.
  EXPECT_EQ(Rodar({"-Automatico"}, {}), 0);
  EXPECT_EQ(guia_.dialogos, 0);
  EXPECT_FALSE(guia_.sobrouDialogo);
  EXPECT_TRUE(guia_.janelaPrincipal);
  EXPECT_NE(pacotes_->nFrmSQLSplash(), nullptr);
  EXPECT_FALSE(guia_.splashMostrado);
}

TEST_F(Entrada, ConfAusenteOuProdutoDesconhecidoDeixamAEntradaVaziaComUmaLinha)
{
  const std::string conf = pasta_ / "execomando.conf";
  const struct
  {
    const char* nome;
    const char* conteudo; // nullptr: sem arquivo
    std::vector<std::string> argumentos;
    std::string linha;
    const char* titulo;
  } casos[] = {
      {"sem_conf", nullptr, {}, "Sem " + conf + ". Informe o servidor e o banco.", "Entrar"},
      {"produto_sem_secao",
       "[Tessora]\nbanco=x.fdb\n",
       {"-Produto:Varejo"},
       "O produto \"Varejo\" não tem seção em " + conf + ". Informe o servidor e o banco.",
       "Entrar - Varejo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The conf is removed first, because the previous case may have written one. It is written
    // again only when the case has content.
    std::remove(conf.c_str());
    if (c.conteudo)
      Conf(c.conteudo);
    guia_.telas.clear();
    // The dialog must open with empty server and database fields. The same line must appear in the
    // dialog and, followed by a newline, on stderr.
    EXPECT_EQ(Rodar(c.argumentos, {guia_.Ler(), Guia::Cancelar()}), 2);
    ASSERT_EQ(guia_.telas.size(), 1u);
    EXPECT_EQ(guia_.telas[0].mensagem, Q(c.linha));
    EXPECT_EQ(guia_.telas[0].titulo, QString::fromUtf8(c.titulo));
    EXPECT_TRUE(guia_.telas[0].servidor.isEmpty());
    EXPECT_TRUE(guia_.telas[0].banco.isEmpty());
    EXPECT_EQ(erro_.str(), c.linha + "\n");
  }
}

TEST_F(Entrada, ServidorQueNaoRespondeDaAMensagemDentroDoTempo)
{
  const struct
  {
    const char* nome;
    bool surdo;
    const char* mensagem;
  } casos[] = {
      // A conexão completa e nada volta: a resposta é a do Firebird, no tempo do produto.
      {"mudo", false, "connection rejected by remote interface"},
      // Nem a conexão completa: o cliente do Firebird esperaria minutos.
      {"surdo", true, " não respondeu em 2 s."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ServidorCalado calado(c.surdo);
    // The conf sets a 2-second connection time and points the server at the silent port. The
    // database path is never reached.
    Conf("tempo_conexao=2\n[Tessora]\nservidor=127.0.0.1/" + std::to_string(calado.porta()) +
         "\nbanco=/dados/x.fdb\n");
    guia_.telas.clear();
    const auto& op = banco_->operador;
    // The failed login leaves the dialog open, and Ler then reads the error message shown in it.
    EXPECT_EQ(Rodar({}, {Guia::Entrar(op.nome, op.senha), guia_.Ler(), Guia::Cancelar()}), 2);
    ASSERT_EQ(guia_.telas.size(), 1u);
    EXPECT_TRUE(guia_.telas[0].mensagem.contains(QString::fromUtf8(c.mensagem)))
        << guia_.telas[0].mensagem.toStdString();
  }
}

TEST_F(Entrada, AnonimizacaoSoDepoisDaPortaNumaTransacao)
{
  const auto& op = banco_->operador;
  const auto& vis = banco_->visitante;
  VariavelTrocada chave(kVariavelChaveAnonimizacao, "chave-do-teste");
  // The table holds a VARCHAR(12), a text BLOB, an INTEGER and a CHAR(16). Both test users get
  // every grant on it, so the visitor is stopped by the rights check and not by the database.
  const std::string criar = "RECREATE TABLE ANON (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(12), OBS "
                            "BLOB SUB_TYPE TEXT, N INTEGER, C CHAR(16));\n"
                            "COMMIT;\n"
                            "INSERT INTO ANON VALUES (1, 'Ana', 'nota um', 1, 'Ana');\n"
                            "INSERT INTO ANON VALUES (2, 'Bruno', NULL, 2, NULL);\n"
                            "INSERT INTO ANON VALUES (3, 'Ana', 'nota três', 3, NULL);\n"
                            "INSERT INTO ANON VALUES (4, NULL, 'nota quatro', 4, NULL);\n"
                            "GRANT ALL ON ANON TO " +
                            op.nome + ";\nGRANT ALL ON ANON TO " + vis.nome + ";\nCOMMIT;\n";
  const auto Texto = [](const QVariant& v) {
    // The values are decoded as UTF-8 bytes, so BLOB text and CHAR text come back the same way,
    // and NULL is shown as "<null>".
    return v.isNull() ? QStringLiteral("<null>") : QString::fromUtf8(v.toByteArray());
  };
  const auto Linhas = [&] {
    std::vector<QString> r;
    // TRIM removes the padding that CHAR(16) adds.
    for (const auto& x : banco_->Consultar(QStringLiteral("SELECT NOME, OBS, TRIM(C) FROM ANON ORDER BY ID")))
      r.push_back(Texto(x[0]) + QLatin1Char('|') + Texto(x[1]) + QLatin1Char('|') + Texto(x[2]));
    return r;
  };
  const std::vector<QString> originais = {
      QStringLiteral("Ana|nota um|Ana"), QStringLiteral("Bruno|<null>|<null>"),
      QStringLiteral("Ana|nota três|<null>"), QStringLiteral("<null>|nota quatro|<null>")};
  const QByteArray k = QByteArrayLiteral("chave-do-teste");
  // The last argument is the column size, 0 for the BLOB. The expected counts are 3 for NOME (rows
  // 1-3), 3 for OBS (rows 1, 3 and 4) and 1 for C, one per non-null value.
  const auto P = [&](const char* v, int tamanho) { return Pseudonimo(k, QString::fromUtf8(v), tamanho); };
  const QString nulo = QStringLiteral("<null>");
  const QChar b = QLatin1Char('|');
  // O "Ana" do CHAR(16), com brancos no fim, dá o mesmo pseudônimo que o do VARCHAR(12), sem o corte.
  const std::vector<QString> anonimizados = {
      P("Ana", 12) + b + P("nota um", 0) + b + P("Ana", 16), P("Bruno", 12) + b + nulo + b + nulo,
      P("Ana", 12) + b + P("nota três", 0) + b + nulo, nulo + b + P("nota quatro", 0) + b + nulo};

  const struct
  {
    const char* nome;
    const UsuarioTeste& usuario;
    const char* pedido;
    int codigo;
    bool muda;
    std::string saida;
    const char* erro; // trecho do erro padrão, ou nullptr para nenhum
  } casos[] = {
      {"operador_anonimiza", op, "-Anonimizar:anon.nome;ANON.OBS;Anon.C", 0, true,
       "ANON.NOME: 3 valores anonimizados.\nANON.OBS: 3 valores anonimizados.\nANON.C: 1 valores "
       "anonimizados.\n",
       nullptr},
      {"visitante_recusado_nao_muda_nada", vis, "-Anonimizar:ANON.NOME", 3, false, "", nullptr},
      {"coluna_desconhecida_nada_muda", op, "-Anonimizar:ANON.NOME;ANON.SUMIDA", 0, false, "",
       "Column unknown"},
      {"tabela_desconhecida_nada_muda", op, "-Anonimizar:SUMIDA.NOME", 0, false, "", "Table unknown"},
      {"coluna_que_nao_e_texto", op, "-Anonimizar:ANON.N", 0, false, "", "não é uma coluna de texto"},
      {"nome_que_seria_sql", op, "-Anonimizar:ANON.NOME;ANON.NOME=NULL--", 0, false, "",
       "não é TABELA.COLUNA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    pacotes_.reset(); // a conexão anterior prenderia a tabela
    // RECREATE TABLE restores the original rows before each case.
    banco_->Sql(criar);
    Dialogos::LimparGravadas();
    EXPECT_EQ(Rodar({c.pedido}, {Guia::Entrar(c.usuario.nome, c.usuario.senha)}), c.codigo);
    EXPECT_EQ(Linhas(), c.muda ? anonimizados : originais);
    EXPECT_EQ(saida_.str(), c.saida);
    if (c.erro) {
      EXPECT_NE(erro_.str().find(c.erro), std::string::npos) << erro_.str();
      EXPECT_NE(erro_.str().find("Nada foi anonimizado."), std::string::npos) << erro_.str();
    } else {
      EXPECT_EQ(erro_.str(), "");
    }
  }
}

// The pseudonym depends on both the key and the value. A column size of 0 gives 20 characters.
// Larger sizes are capped at 20, smaller ones cut to the size, so 5 gives 5. Every result is a
// prefix of the full one and uses only lowercase hexadecimal digits.
TEST(Pseudonimo, EstavelPorChaveCortadoNaColunaESoHexadecimal)
{
  const QByteArray a = QByteArrayLiteral("chave A");
  const QString nome = QStringLiteral("Ana Souza");
  EXPECT_EQ(Pseudonimo(a, nome, 0), Pseudonimo(a, nome, 0));
  EXPECT_NE(Pseudonimo(a, nome, 0), Pseudonimo(QByteArrayLiteral("chave B"), nome, 0));
  EXPECT_NE(Pseudonimo(a, nome, 0), Pseudonimo(a, QStringLiteral("Ana Souzb"), 0));
  const struct
  {
    int coluna;
    int tamanho;
  } casos[] = {{0, 20}, {5, 5}, {20, 20}, {80, 20}};
  for (const auto& c : casos) {
    const QString p = Pseudonimo(a, nome, c.coluna);
    EXPECT_EQ(p.size(), c.tamanho) << c.coluna;
    EXPECT_TRUE(Pseudonimo(a, nome, 0).startsWith(p));
    for (QChar ch : p)
      EXPECT_TRUE(QStringLiteral("0123456789abcdef").contains(ch));
  }
}
