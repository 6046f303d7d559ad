// O programa execomando como processo, numa pasta própria com o seu execomando.conf, sem janela:
// a execução automática, o controle de conversão e os códigos de saída.
#include "banco_execomando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

class Programa : public SuiteBancoExecomando
{
protected:
  // The binary is copied into the test folder so execomando.conf and the log live beside the copy.
  // owner_all makes the copy executable, and the config's [Tessora] section points at the test
  // database.
  void SetUp() override
  {
    SuiteBancoExecomando::SetUp();
    if (IsSkipped())
      return;
    // Uma cópia do programa: execomando.conf e o log ficam ao lado dela, não na pasta do build.
    programa_ = pasta_ / "execomando";
    fs::copy_file(EXECOMANDO, programa_);
    fs::permissions(programa_, fs::perms::owner_all);
    GravarArquivo(pasta_ / "execomando.conf",
                  "[Tessora]\nservidor=127.0.0.1/3050\nbanco=" + banco_->banco + "\n");
  }

  PastaTemporaria pasta_;
  std::string programa_;
};

TEST_F(Programa, AutomaticoEConversaoComUsuariosReais)
{
  const std::string recusa = "Este aplicativo só pode ser usado pelos administradores\n"
                             "ou usuários autorizados por eles.";
  const std::string erroConversao =
      "Erro de conversão 4: Usuário e senha inválidos ou não possuir direitos de administrador";
  // The expected exit codes are 4 for a visitor under -Conversao, 3 for a visitor refused without
  // it, and 2 for a login failure or missing credentials. Only the first case writes the
  // conversion log.
  const struct
  {
    const char* nome;
    const UsuarioTeste& usuario;
    std::string senha;
    std::vector<std::string> argumentos;
    int codigo;
    std::string saida; // trecho da saída (saída e erro padrão juntos)
    bool log;
  } casos[] = {
      {"visitante_sob_conversao_sai_com_4",
       banco_->visitante,
       banco_->visitante.senha,
       {"-Automatico", "-Conversao"},
       4,
       erroConversao,
       true},
      {"visitante_sem_conversao_recusado",
       banco_->visitante,
       banco_->visitante.senha,
       {"/automatico"},
       3,
       recusa,
       false},
      {"senha_errada_mensagem_do_firebird",
       banco_->operador,
       "senha-errada",
       {"-Automatico", "-Conversao"},
       2,
       "Your user name and password are not defined",
       false},
      {"sem_senha_no_ambiente",
       banco_->operador,
       "",
       {"-Automatico"},
       2,
       "Execução automática sem ISC_USER e ISC_PASSWORD no ambiente.",
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string log = pasta_ / "execomando-conversao.log";
    // The log is removed before each run, so its existence reflects only that run.
    fs::remove(log);
    SaidaProcesso r =
        RodarProcesso(programa_, c.argumentos, {{"ISC_USER", c.usuario.nome}, {"ISC_PASSWORD", c.senha}});
    // O executor das ferramentas entrega as linhas com CR LF.
    r.texto.erase(std::remove(r.texto.begin(), r.texto.end(), '\r'), r.texto.end());
    EXPECT_EQ(r.codigo, c.codigo) << r.texto;
    EXPECT_NE(r.texto.find(c.saida), std::string::npos) << r.texto;
    // The search is skipped for an empty password, because finding an empty string always
    // succeeds.
    if (!c.senha.empty()) {
      EXPECT_EQ(r.texto.find(c.senha), std::string::npos) << "a senha apareceu na saída";
    }
    EXPECT_EQ(fs::exists(log), c.log);
    if (c.log) {
      const std::string conteudo = LerArquivoBinario(log);
      // regex_match must cover the whole file, so the log holds exactly one line. That line is a
      // "YYYY-MM-DD HH:MM:SS " timestamp followed by the conversion error.
      EXPECT_TRUE(std::regex_match(
          conteudo, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )" + erroConversao + "\n")))
          << conteudo;
      EXPECT_EQ(conteudo.find(c.senha), std::string::npos);
    }
  }
}

TEST_F(Programa, ScriptAutomaticoSemTelaCodigosESaida)
{
  banco_->Sql("RECREATE TABLE T_PROG (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER);\nCOMMIT;\n"
              "INSERT INTO T_PROG VALUES (1, 10);\nINSERT INTO T_PROG VALUES (2, 20);\n"
              "GRANT ALL ON T_PROG TO " +
              banco_->operador.nome + ";\nGRANT ALL ON T_PROG TO " + banco_->visitante.nome + ";\nCOMMIT;\n");
  // Joins V in ID order with spaces, for example "10 20" for the fresh table.
  const auto Valores = [&] {
    std::string r;
    for (const auto& l : banco_->Consultar(QStringLiteral("SELECT V FROM T_PROG ORDER BY ID")))
      r += (r.empty() ? "" : " ") + l[0].toString().toStdString();
    return r;
  };
  const std::string certo = pasta_ / "certo.sql";
  const std::string errado = pasta_ / "errado.sql";
  GravarArquivo(certo,
                "UPDATE T_PROG SET V = V + 1;\n-- as linhas\nSELECT ID, V, 'a' || ASCII_CHAR(9) || 'b' AS T "
                "FROM T_PROG ORDER BY ID;\n");
  GravarArquivo(errado,
                "UPDATE T_PROG SET V = 0;\nINSERT INTO T_PROG VALUES (1, 5);\nUPDATE T_PROG SET V = 7;\n");
  const struct
  {
    const char* nome;
    const UsuarioTeste& usuario;
    std::string script;
    int codigo;
    std::string saida; // trecho da saída e do erro juntos
    std::string valores;
  } casos[] = {
      {"visitante_recusado_nada_roda", banco_->visitante, certo, 3, "Este aplicativo só pode ser usado",
       "10 20"},
      {"erro_desfaz_tudo", banco_->operador, errado, 1,
       "(2 linhas afetadas)\nErro no comando 2 de 3 (linha 2):\nviolation of PRIMARY or UNIQUE KEY", "10 20"},
      {"script_que_nao_existe", banco_->operador, pasta_ / "sumido.sql", 1, "Não foi possível ler o script",
       "10 20"},
      {"tudo_certo_confirmado", banco_->operador, certo, 0,
       "(2 linhas afetadas)\nID\tV\tT\n1\t11\ta\\tb\n2\t21\ta\\tb\n(2 linhas)\nScript aplicado: 2 comandos, "
       "transação "
       "confirmada.",
       "11 21"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Sem tela nenhuma: nem a plataforma offscreen do teste nem um X.
    SaidaProcesso r = RodarProcesso("/usr/bin/env",
                                    {"-u", "QT_QPA_PLATFORM", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                     programa_, "-Automatico", "-Script:" + c.script},
                                    {{"ISC_USER", c.usuario.nome}, {"ISC_PASSWORD", c.usuario.senha}});
    r.texto.erase(std::remove(r.texto.begin(), r.texto.end(), '\r'), r.texto.end());
    EXPECT_EQ(r.codigo, c.codigo) << r.texto;
    EXPECT_NE(r.texto.find(c.saida), std::string::npos) << r.texto;
    EXPECT_EQ(r.texto.find(c.usuario.senha), std::string::npos) << "a senha apareceu na saída";
    // The table is checked through banco_ after every case; only the confirmed script changes it.
    EXPECT_EQ(Valores(), c.valores);
  }
}
