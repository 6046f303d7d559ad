// Uma ferramenta do Firebird de verdade por baixo de uma falha de verdade, para os testes do que o
// Salvabase faz quando o gbak ou o gfix falham. EMBRULHO_REAL é a ferramenta real; EMBRULHO_MODO:
//   sai1-restauracao   numa restauração (-c), roda a real até o fim e sai com 1 sem dizer nada, como
//                      o gbak de disco cheio
//   mata-restauracao   numa restauração, mata a real (SIGKILL) assim que o banco novo tem bytes, e
//                      morre também por SIGKILL
//   mata               morre por SIGKILL sem rodar nada
// Em qualquer outro caso é só a ferramenta real. O teste põe no fim do arquivo a marca de versão da
// ferramenta real, para o alinhamento de versões o aceitar.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
  const char* real = std::getenv("EMBRULHO_REAL");
  const char* modoAmbiente = std::getenv("EMBRULHO_MODO");
  const std::string modo = modoAmbiente ? modoAmbiente : "";
  if (!real)
    return 99;
  if (modo == "mata")
    ::raise(SIGKILL);
  bool restauracao = false;
  std::string destino;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-c") == 0)
      restauracao = true;
  }
  // gbak -c [-I] BACKUP DESTINO ...
  for (int i = 1, posicionais = 0; i < argc; ++i) {
    if (argv[i][0] == '-') {
      if (!std::strcmp(argv[i], "-USER") || !std::strcmp(argv[i], "-PAGE_SIZE") ||
          !std::strcmp(argv[i], "-y"))
        ++i;
      continue;
    }
    if (++posicionais == 2)
      destino = argv[i];
  }
  std::vector<char*> args(argv, argv + argc);
  args[0] = const_cast<char*>(real);
  args.push_back(nullptr);
  if (!restauracao || (modo != "sai1-restauracao" && modo != "mata-restauracao")) {
    ::execv(real, args.data());
    return 98;
  }
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::execv(real, args.data());
    _exit(98);
  }
  if (modo == "mata-restauracao") {
    for (;;) {
      struct stat st;
      if (::stat(destino.c_str(), &st) == 0 && st.st_size > 0) {
        ::kill(filho, SIGKILL);
        ::waitpid(filho, nullptr, 0);
        ::raise(SIGKILL);
      }
      if (::waitpid(filho, nullptr, WNOHANG) == filho)
        return 97; // terminou antes de escrever: o teste acusa
      ::usleep(1000);
    }
  }
  ::waitpid(filho, nullptr, 0);
  return 1;
}
