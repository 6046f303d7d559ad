// A consulta ao servidor Firebird de verdade (127.0.0.1:3050) pela biblioteca cliente carregada em
// tempo de execução: versão, tamanho de página, conexões, mensagens do Firebird e a regra de não repetir.
#include "auxiliares/servidor_teste.h"
#include "environment/cliente_firebird.h"
#include "environment/conselheiro.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// Uma porta sem ninguém escutando: a que o sistema acabou de dar e foi solta.
std::string PortaFechada()
{
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
  socklen_t tamanho = sizeof endereco;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
  ::close(s);
  return std::to_string(ntohs(endereco.sin_port));
}

class ClienteReal : public ::testing::Test
{
protected:
  void SetUp() override
  {
    EXIGIR_SERVIDOR_FIREBIRD();
    senha_ = SenhaDoServidorDeTeste();
  }
  CamposConexao Campos(const std::string& banco) const
  {
    return {"LocalHost", "3050", banco, "SYSDBA", senha_};
  }
  PastaTemporaria tmp_;
  std::string senha_;
};

} // namespace

TEST_F(ClienteReal, TamanhoDePaginaVersaoEConexoes)
{
  for (const int tamanho : {4096, 8192, 16384}) {
    SCOPED_TRACE(tamanho);
    const std::string banco = CriarBancoServido(tmp_, "p" + std::to_string(tamanho) + ".fdb", tamanho);
    Conselheiro c;
    const ResultadoConsulta r = c.ConsultarServidor(Campos(banco), true);
    EXPECT_FALSE(r.pulada);
    ASSERT_TRUE(r.conectou) << r.erro;
    EXPECT_EQ(r.nomeBanco, "LocalHost/3050:" + banco);
    EXPECT_EQ(r.tamanhoPagina, tamanho);
    EXPECT_EQ(r.versao.rfind("Versão: LI-V", 0), 0u) << r.versao;
    EXPECT_NE(r.versao.find("Firebird 3.0"), std::string::npos) << r.versao;
    EXPECT_EQ(r.conectados, "");
  }
}

TEST_F(ClienteReal, TresOutrasConexoesDaoAgoraTem3)
{
  const std::string banco = CriarBancoServido(tmp_, "conexoes.fdb", 8192);
  const auto cliente = ClienteFirebird::Carregar();
  std::vector<std::unique_ptr<ConexaoFirebird>> outras;
  for (int i = 0; i < 3; ++i)
    outras.push_back(std::make_unique<ConexaoFirebird>(*cliente, "127.0.0.1:" + banco, "SYSDBA", senha_));
  Conselheiro c;
  const ResultadoConsulta r = c.ConsultarServidor(Campos(banco), true);
  ASSERT_TRUE(r.conectou) << r.erro;
  EXPECT_EQ(r.conectados, "Agora tem: 3");
  outras.pop_back();
  EXPECT_EQ(c.ConsultarServidor(Campos(banco), true).conectados, "Agora tem: 2");
}

TEST_F(ClienteReal, FalhasTrazemOTextoDoFirebird)
{
  const std::string banco = CriarBancoServido(tmp_, "falhas.fdb", 4096);
  struct Caso
  {
    const char* nome;
    CamposConexao campos;
    const char* texto;
  } casos[] = {
      {"senha_errada",
       {"127.0.0.1", "", banco, "SYSDBA", "errada"},
       "Your user name and password are not defined"},
      {"porta_fechada",
       {"127.0.0.1", PortaFechada(), banco, "SYSDBA", senha_},
       "Unable to complete network request to host \"127.0.0.1\"."},
      {"banco_ausente",
       {"LocalHost", "3050", tmp_ / "nao.fdb", "SYSDBA", senha_},
       "I/O error during \"open\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Conselheiro conselheiro;
    const ResultadoConsulta r = conselheiro.ConsultarServidor(c.campos, true);
    EXPECT_FALSE(r.conectou);
    EXPECT_NE(r.erro.find(c.texto), std::string::npos) << r.erro;
    EXPECT_EQ(r.versao, "");
  }
}

TEST_F(ClienteReal, RegraDeNaoRepetir)
{
  const std::string banco = CriarBancoServido(tmp_, "repetir.fdb", 8192);
  Conselheiro c;
  // Na primeira consulta os lembrados são vazios: campos vazios sem "Não sei" não consultam.
  EXPECT_TRUE(c.ConsultarServidor({"", "", "", "", ""}, false).pulada);
  EXPECT_FALSE(c.ConsultarServidor({"", "", "", "", ""}, true).pulada);

  CamposConexao campos = Campos(banco);
  campos.senha = "errada";
  EXPECT_FALSE(c.ConsultarServidor(campos, false).conectou);
  // Sair de um campo sem mudar nada não tenta de novo, nem com outra caixa de letras.
  EXPECT_TRUE(c.ConsultarServidor(campos, false).pulada);
  campos.servidor = "LOCALHOST";
  campos.usuario = "sysdba";
  EXPECT_TRUE(c.ConsultarServidor(campos, false).pulada);
  // "Não sei" força a tentativa.
  const ResultadoConsulta forcada = c.ConsultarServidor(campos, true);
  EXPECT_FALSE(forcada.pulada);
  EXPECT_FALSE(forcada.conectou);
  campos.senha = senha_;
  const ResultadoConsulta certa = c.ConsultarServidor(campos, false);
  EXPECT_FALSE(certa.pulada);
  EXPECT_TRUE(certa.conectou) << certa.erro;
  EXPECT_EQ(certa.nomeBanco, "LOCALHOST/3050:" + banco);
}

TEST_F(ClienteReal, BancoLocalSemServidorNoNome)
{
  const std::string banco = CriarBancoServido(tmp_, "local.fdb", 16384);
  Conselheiro c;
  const ResultadoConsulta r = c.ConsultarServidor({"", "", "127.0.0.1:" + banco, "SYSDBA", senha_}, true);
  EXPECT_EQ(r.nomeBanco, "127.0.0.1:" + banco);
  ASSERT_TRUE(r.conectou) << r.erro;
  EXPECT_EQ(r.tamanhoPagina, 16384);
}
