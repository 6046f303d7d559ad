#pragma once
// O banco da aplicação no servidor Firebird real (127.0.0.1:3050): tabelas de direitos do
// launcher/direitos.sql, uma tabela de negócio e usuários do Firebird criados para estes testes,
// apagados no fim.
#include "auxiliares/arquivos_teste.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <string>
#include <vector>

struct UsuarioTeste
{
  std::string nome;
  std::string senha;
};

class BancoExecomando
{
public:
  // Vazio quando o servidor responde e a senha do SYSDBA está em ISC_PASSWORD; senão, o motivo.
  static std::string Indisponivel();

  BancoExecomando();
  ~BancoExecomando();
  BancoExecomando(const BancoExecomando&) = delete;
  BancoExecomando& operator=(const BancoExecomando&) = delete;

  std::string banco;            // com as tabelas de direitos
  std::string bancoSemDireitos; // sem elas
  UsuarioTeste administrador;   // acesso e administrador, sem o direito
  UsuarioTeste operador;        // acesso e dirnExecomando = '8'
  UsuarioTeste visitante;       // acesso, sem dirnExecomando
  UsuarioTeste bloqueado;       // administrador e '8', sem acesso
  UsuarioTeste outroValor;      // acesso e dirnExecomando = '9'

  // SQL como SYSDBA pelo isql-fb, num dos bancos; levanta erro quando uma instrução falha.
  std::string Sql(const std::string& sql, const std::string& qual) const;
  std::string Sql(const std::string& sql) const { return Sql(sql, banco); }
  // As linhas de uma consulta como SYSDBA, por uma conexão do Qt.
  std::vector<std::vector<QVariant>> Consultar(const QString& sql) const;

private:
  PastaTemporaria pasta_;
  std::vector<std::string> usuarios_;
};

// "127.0.0.1/3050:" + caminho.
std::string NoServidor(const std::string& caminho);

// Uma suíte sobre o banco do Execomando: criado uma vez para a suíte e apagado no fim; sem o servidor,
// cada teste é pulado e diz por quê.
class SuiteBancoExecomando : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    if (BancoExecomando::Indisponivel().empty())
      banco_ = new BancoExecomando;
  }
  static void TearDownTestSuite()
  {
    delete banco_;
    banco_ = nullptr;
  }
  void SetUp() override
  {
    if (!banco_)
      GTEST_SKIP() << BancoExecomando::Indisponivel();
  }

  static inline BancoExecomando* banco_ = nullptr;
};
