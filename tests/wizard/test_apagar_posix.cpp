// ApagarComEspera diante de um arquivo que o sistema não deixa apagar (POSIX).
#include "auxiliares/arquivos_teste.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(ApagarComEspera, ArquivoQueNaoPodeSerApagadoLevantaOErroEFicaIntacto)
{
  PastaTemporaria tmp;
  const std::string pasta = tmp / "protegida";
  // O filho sem privilégios precisa enxergar o arquivo, só não pode apagá-lo.
  ::chmod(tmp.caminho().c_str(), 0755);
  ::mkdir(pasta.c_str(), 0755);
  const std::string alvo = pasta + "/preso.log";
  GravarArquivo(alvo, "conteudo");
  // Como root nada impede apagar: o caso roda num filho sem privilégios (nobody).
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(10);
    if (::geteuid() != 0)
      ::chmod(pasta.c_str(), 0555);
    try {
      ApagarComEspera(alvo);
      ::_exit(1);
    } catch (const ErroSistema& e) {
      ::_exit(e.codigo() == EACCES ? 0 : 2);
    } catch (...) {
      ::_exit(3);
    }
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  ::chmod(pasta.c_str(), 0755);
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == 10)
    GTEST_SKIP() << "não foi possível deixar os privilégios de root";
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "1: não levantou; 2: código errado; 3: outro erro";
  EXPECT_EQ(LerArquivoBinario(alvo), "conteudo");
}
