#pragma once
// As linhas de comando do gfix e do gbak: o que a ferramenta recebe e o que o memo mostra.
#include "wizard/executor.h"

#include <string>
#include <vector>

// A conta passada às ferramentas. A senha vai no ambiente do filho (ISC_PASSWORD), nunca nos
// argumentos; o memo a mostra mascarada no lugar em que a ferramenta a receberia.
struct Conta
{
  std::string usuario;
  std::string senha;
};

struct LinhaComando
{
  std::string ferramenta; // "gfix" ou "gbak", para as mensagens
  std::string programa;
  std::vector<std::string> argumentos;
  // Onde o memo mostra a chave da senha ("-password", "-PAS") e a máscara.
  std::size_t posicaoSenha = 0;
  std::string chaveSenha;
  std::string senha;
  // A umask dos arquivos que a ferramenta cria (backup, log, banco novo).
  int mascaraCriacao = kSemMascara;

  // Programa e argumentos unidos por espaços, com a senha mascarada.
  std::string Exibir() const;
  // O ambiente do filho: ISC_PASSWORD com a senha da conta.
  OpcoesExecucao Opcoes() const;
};

extern const char* const kMascaraSenha;

// gfix -v -full BANCO -user U -password P
LinhaComando LinhaGfixValidar(const std::string& gfix, const std::string& banco, const Conta& conta);
// gfix -mend -full -ignore BANCO -user U -password P
LinhaComando LinhaGfixReparar(const std::string& gfix, const std::string& banco, const Conta& conta);
// gbak -backup CHAVES BANCO BACKUP -USER U -PAS P -v -y BACKUP.log
LinhaComando LinhaGbakBackup(const std::string& gbak, const std::vector<std::string>& chaves,
                             const std::string& banco, const std::string& backup, const Conta& conta);
// gbak -c [-I] BACKUP NOVO -USER U -PAS P [-PAGE_SIZE N] -v -y LOG (sem log dado: NOVO.log)
LinhaComando LinhaGbakRestaurar(const std::string& gbak, bool semIndices, const std::string& backup,
                                const std::string& novo, const Conta& conta,
                                const std::vector<std::string>& opcaoPageSize, const std::string& log = {});

// Um caminho relativo que começa por "-" seria lido como chave pela ferramenta.
std::string ArgumentoCaminho(const std::string& caminho);
