// A partida do Execomando sobre um dublê dos pacotes que grava cada chamada, na ordem.
#include "launcher/argumentos.h"
#include "launcher/sequencia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Chamadas = std::vector<std::string>;

// Test double for the package interface: each call appends its name, with arguments where it has
// any, to chamadas and returns the answer set in the matching field.
class PacotesGravados : public PacotesExecutor
{
public:
  std::vector<std::string> argumentos;
  // Canned answers for the boolean queries; the defaults describe a run that connects, has access
  // and is not an administrator.
  bool midas = true, splashExiste = true, automatico = false, conectado = true;
  bool acesso = true, administrador = false, conversao = false;
  std::uint16_t direito = 0;
  // Returned by ExecutarLaco, so a test can tell whether the sequence passed on the loop's result.
  int codigoLaco = 0;

  Chamadas chamadas;
  // Separates never written from written with the initial value, since FProdutoEscolhido starts
  // non-empty.
  bool produtoEscrito = false;
  // The value that a case without a usable product must leave unchanged.
  std::string FProdutoEscolhido = "inicial dos pacotes";

  std::string GetCmdLineArg(const std::string& chave, const std::string& caracteres,
                            const std::string& separador) override
  {
    chamadas.push_back("GetCmdLineArg(" + chave + "," + caracteres + "," + separador + ")");
    // Delegates to the free GetCmdLineArg over the stored arguments, so the sequence sees real key
    // parsing.
    return ::GetCmdLineArg(argumentos, chave, caracteres, separador);
  }
  void DefinirProdutoEscolhido(const std::string& produto) override
  {
    chamadas.push_back("FProdutoEscolhido=" + produto);
    produtoEscrito = true;
    FProdutoEscolhido = produto;
  }
  void InicializarAplicacao(const std::string& titulo) override
  {
    chamadas.push_back("InicializarAplicacao(" + titulo + ")");
  }
  bool ChecarMidas() override { return Gravar("ChecarMidas", midas); }
  void CriarDMImage() override { chamadas.push_back("CriarDMImage"); }
  bool CriarSplash() override { return Gravar("CriarSplash", splashExiste); }
  bool EhExecucaoAutomatica() override { return Gravar("EhExecucaoAutomatica", automatico); }
  void MostrarSplash() override { chamadas.push_back("MostrarSplash"); }
  void CriarDMConexao() override { chamadas.push_back("CriarDMConexao"); }
  bool Conectado() override { return Gravar("Conectado", conectado); }
  void CriarDMSQLDataSet() override { chamadas.push_back("CriarDMSQLDataSet"); }
  void ProcessarAnonimizacoesCMD() override { chamadas.push_back("ProcessarAnonimizacoesCMD"); }
  void CriarDMDBXDataModel() override { chamadas.push_back("CriarDMDBXDataModel"); }
  void CriarDMDireitoUsuario() override { chamadas.push_back("CriarDMDireitoUsuario"); }
  bool DireitoAcesso() override { return Gravar("DireitoAcesso", acesso); }
  bool DireitoAdministrador() override { return Gravar("DireitoAdministrador", administrador); }
  std::uint16_t PegarDireito(const std::string& nome) override
  {
    chamadas.push_back("PegarDireito(" + nome + ")");
    return direito;
  }
  void CriarFrmSQL() override { chamadas.push_back("CriarFrmSQL"); }
  bool ControleConversaoAtivo() override { return Gravar("ControleConversaoAtivo", conversao); }
  void DoErroConversao(TTipoErroConversao tipo, const std::string& texto, bool fatal) override
  {
    chamadas.push_back("DoErroConversao(" + std::to_string(static_cast<int>(tipo)) + "," + texto + "," +
                       (fatal ? "true" : "false") + ")");
  }
  void nMessageDlg(const std::string& texto, TMsgDlgType tipo, const std::vector<std::string>& botoes,
                   int ajuda) override
  {
    std::string b;
    for (const auto& x : botoes)
      b += "[" + x + "]";
    // Records only whether the dialog type is a warning, plus the buttons in brackets and the help
    // number, which is enough to compare with kRecusa.
    chamadas.push_back("nMessageDlg(" + texto + "," + (tipo == TMsgDlgType::mtWarning ? "aviso" : "outro") +
                       "," + b + "," + std::to_string(ajuda) + ")");
  }
  int ExecutarLaco() override
  {
    chamadas.push_back("ExecutarLaco");
    return codigoLaco;
  }

private:
  // Records the query name and hands back the canned answer, keeping each boolean override to one
  // line.
  bool Gravar(const char* nome, bool resposta)
  {
    chamadas.push_back(nome);
    return resposta;
  }
};

// The exact record that the sequence's read of the Produto key produces: key characters -, / and
// \, and separator :.
const std::string kLerProduto = "GetCmdLineArg(Produto,-/\\,:)";
const std::string kTitulo = "InicializarAplicacao(Tessora - Executor de Comandos SQL)";
// Warning dialog with a single Ok button and help number 0, the refusal shown outside conversion
// control.
const std::string kRecusa =
    "nMessageDlg(Este aplicativo só pode ser usado pelos administradores\r\nou usuários "
    "autorizados por eles.,aviso,[Ok],0)";
// Under conversion control the refusal becomes a fatal error of type 4 instead of a dialog.
const std::string kErroConversao =
    "DoErroConversao(4,Usuário e senha inválidos ou não possuir direitos de administrador,true)";

// Concatenates expected call lists in order, so a case can be built from the shared prefixes.
Chamadas Juntar(std::initializer_list<Chamadas> partes)
{
  Chamadas r;
  for (const auto& p : partes)
    r.insert(r.end(), p.begin(), p.end());
  return r;
}

// Calls of an interactive start up to the connection check.
const Chamadas kAteConexao = {kLerProduto,     kTitulo,          "ChecarMidas",
                              "CriarDMImage",  "CriarSplash",    "EhExecucaoAutomatica",
                              "MostrarSplash", "CriarDMConexao", "Conectado"};
const Chamadas kModulos = {"CriarDMSQLDataSet", "CriarDMDBXDataModel", "CriarDMDireitoUsuario",
                           "DireitoAcesso"};
// Tail of a successful start: anonymisation requests are processed only after the rights check,
// then the form is created and the loop run.
const Chamadas kAbre = {"ProcessarAnonimizacoesCMD", "CriarFrmSQL", "ExecutarLaco"};

// Formats the recorded calls one per line for failure messages.
std::string Listar(const Chamadas& c)
{
  std::string r;
  for (const auto& x : c)
    r += "  " + x + "\n";
  return r;
}

} // namespace

// Cases show the product is set only for a value that is not blank after trimming spaces, tabs and
// control characters, and that the first matching argument wins.
TEST(Sequencia, ProdutoEscolhidoSoComValorNaoBrancoEAparado)
{
  const struct
  {
    const char* nome;
    std::vector<std::string> argumentos;
    bool escrito;
    const char* produto;
  } casos[] = {
      {"sem_chave", {}, false, "inicial dos pacotes"},
      {"chave_sem_valor", {"-Produto"}, false, "inicial dos pacotes"},
      {"valor_vazio", {"-Produto:"}, false, "inicial dos pacotes"},
      {"valor_em_branco", {"-Produto: \t "}, false, "inicial dos pacotes"},
      {"valor_simples", {"-Produto:Tessora"}, true, "Tessora"},
      {"valor_aparado", {"/produto:  Tessora Saúde \t"}, true, "Tessora Saúde"},
      {"barra_invertida", {"\\PRODUTO:\x01Varejo\x1f"}, true, "Varejo"},
      {"outras_chaves", {"-Automatico", "-Produto:X", "-Produto:Y"}, true, "X"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PacotesGravados p;
    p.argumentos = c.argumentos;
    // Not connecting ends the sequence early; only the opening calls matter here.
    p.conectado = false;
    ExecutarExecomando(p);
    EXPECT_EQ(p.produtoEscrito, c.escrito);
    EXPECT_EQ(p.FProdutoEscolhido, c.produto);
    // Com valor, a chave é lida de novo e o produto escrito antes de tudo o mais.
    const Chamadas inicio =
        c.escrito ? Chamadas{kLerProduto, kLerProduto, std::string("FProdutoEscolhido=") + c.produto, kTitulo}
                  : Chamadas{kLerProduto, kTitulo};
    ASSERT_GE(p.chamadas.size(), inicio.size());
    // Compares only the first calls; the cast to long is for iterator arithmetic.
    EXPECT_EQ(Chamadas(p.chamadas.begin(), p.chamadas.begin() + static_cast<long>(inicio.size())), inicio)
        << Listar(p.chamadas);
  }
}

// Each case fixes every canned answer and expects the full call list and return code; the loop
// returns 7, so a 7 means its result was passed on.
TEST(Sequencia, OrdemPortaDeDireitosEDesfechos)
{
  const struct
  {
    const char* nome;
    bool midas, splashExiste, automatico, conectado, acesso, administrador;
    std::uint16_t direito;
    bool conversao;
    Chamadas esperadas;
    int codigo; // o do laço (7) quando o executor abre
  } casos[] = {
      {"sem_motor_termina_sem_laco",
       false,
       true,
       false,
       true,
       true,
       true,
       56,
       false,
       {kLerProduto, kTitulo, "ChecarMidas"},
       5},
      {"entrada_cancelada_so_imagem_e_conexao", true, true, false, false, true, true, 56, false,
       Juntar({kAteConexao, {"ExecutarLaco"}}), 2},
      {"administrador_sem_ler_o_direito", true, true, false, true, true, true, 0, false,
       Juntar({kAteConexao, kModulos, {"DireitoAdministrador"}, kAbre}), 7},
      {"direito_56_abre", true, true, false, true, true, false, 56, false,
       Juntar({kAteConexao, kModulos, {"DireitoAdministrador", "PegarDireito(dirnExecomando)"}, kAbre}), 7},
      {"direito_57_recusa", true, true, false, true, true, false, 57, false,
       Juntar({kAteConexao,
               kModulos,
               {"DireitoAdministrador", "PegarDireito(dirnExecomando)", "ControleConversaoAtivo", kRecusa,
                "ExecutarLaco"}}),
       3},
      {"sem_direito_recusa", true, true, false, true, true, false, 0, false,
       Juntar({kAteConexao,
               kModulos,
               {"DireitoAdministrador", "PegarDireito(dirnExecomando)", "ControleConversaoAtivo", kRecusa,
                "ExecutarLaco"}}),
       3},
      {"sem_acesso_recusa_ate_administrador", true, true, false, true, false, true, 56, false,
       Juntar({kAteConexao, kModulos, {"ControleConversaoAtivo", kRecusa, "ExecutarLaco"}}), 3},
      {"recusa_sob_conversao_sem_dialogo", true, true, false, true, true, false, 49, true,
       Juntar({kAteConexao,
               kModulos,
               {"DireitoAdministrador", "PegarDireito(dirnExecomando)", "ControleConversaoAtivo",
                kErroConversao, "ExecutarLaco"}}),
       4},
      {"automatico_sem_splash_mostrado", true, true, true, true, true, false, 56, false,
       Juntar({{kLerProduto, kTitulo, "ChecarMidas", "CriarDMImage", "CriarSplash", "EhExecucaoAutomatica",
                "CriarDMConexao", "Conectado"},
               kModulos,
               {"DireitoAdministrador", "PegarDireito(dirnExecomando)"},
               kAbre}),
       7},
      {"splash_inexistente_nao_e_mostrado",
       true,
       false,
       false,
       false,
       true,
       true,
       56,
       false,
       {kLerProduto, kTitulo, "ChecarMidas", "CriarDMImage", "CriarSplash", "EhExecucaoAutomatica",
        "CriarDMConexao", "Conectado", "ExecutarLaco"},
       2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PacotesGravados p;
    p.midas = c.midas;
    p.splashExiste = c.splashExiste;
    p.automatico = c.automatico;
    p.conectado = c.conectado;
    p.acesso = c.acesso;
    p.administrador = c.administrador;
    // In the table 56 opens the executor while 0, 49 and 57 are refused.
    p.direito = c.direito;
    p.conversao = c.conversao;
    p.codigoLaco = 7;
    // Expected codes from the table: 5 with no loop when ChecarMidas fails, 2 when the connection
    // is not made even though the loop runs, 3 after the refusal dialog, 4 when conversion control
    // replaces the dialog.
    EXPECT_EQ(ExecutarExecomando(p), c.codigo);
    // Order facts in the table: an administrator skips PegarDireito; without DireitoAcesso the
    // refusal comes without asking about administrator; automatic mode and a missing splash both
    // skip MostrarSplash.
    EXPECT_EQ(p.chamadas, c.esperadas) << "chamadas:\n" << Listar(p.chamadas);
  }
}
