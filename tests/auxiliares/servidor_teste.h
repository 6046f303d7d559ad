#pragma once
// Bancos servidos pelo servidor Firebird de teste (127.0.0.1:3050), que pode rodar com outro usuário
// (firebird): a pasta e os bancos ficam abertos a ele.
#include "auxiliares/firebird_teste.h"
#include "plataforma/processo.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// A senha do SYSDBA que o comando de testes definiu (ISC_PASSWORD); vazia sem ela.
inline std::string SenhaDoServidorDeTeste()
{
  std::string senha;
  return LerVariavelAmbiente("ISC_PASSWORD", senha) ? senha : std::string();
}

// Pula o teste, dizendo o porquê, sem o servidor, a senha ou o isql-fb.
#define EXIGIR_SERVIDOR_FIREBIRD()                                                                           \
  do {                                                                                                       \
    if (ProcurarNoPath("isql-fb").empty())                                                                   \
      GTEST_SKIP() << "isql-fb ausente (pacote firebird3.0-utils)";                                          \
    if (!ServidorNoAr())                                                                                     \
      GTEST_SKIP() << "sem servidor Firebird em 127.0.0.1:3050 (scripts/servidor-firebird.sh iniciar)";      \
    if (SenhaDoServidorDeTeste().empty())                                                                    \
      GTEST_SKIP() << "sem a senha do SYSDBA em ISC_PASSWORD";                                               \
  } while (0)

// Abre a pasta ao servidor: ele pode rodar como o usuário firebird.
inline void AbrirAoServidor(const std::string& caminho, mode_t modo)
{
  ::chmod(caminho.c_str(), modo);
  if (const passwd* firebird = ::getpwnam("firebird"); firebird && ::geteuid() == 0)
    (void)::chown(caminho.c_str(), firebird->pw_uid, firebird->pw_gid);
}

// Um banco com a página dada, criado pelo motor embutido e entregue ao servidor.
inline std::string CriarBancoServido(const PastaTemporaria& pasta, const std::string& nome, int tamanhoPagina)
{
  AbrirAoServidor(pasta.caminho(), 0777);
  const std::string banco = pasta / nome;
  CriarBancoTeste(banco, 10, tamanhoPagina);
  AbrirAoServidor(banco, 0666);
  return banco;
}
