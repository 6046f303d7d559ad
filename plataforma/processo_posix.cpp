#include "plataforma/processo.h"

#include "plataforma/erros.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Ambiente herdado com as variáveis extras no lugar das de mesmo nome.
std::vector<std::string> MontarAmbiente(const std::vector<VariavelAmbiente>& extra)
{
  std::vector<std::string> amb;
  for (char** e = environ; e && *e; ++e) {
    const char* igual = std::strchr(*e, '=');
    const std::size_t n = igual ? static_cast<std::size_t>(igual - *e) : std::strlen(*e);
    bool substituida = false;
    for (const auto& v : extra)
      substituida = substituida || (v.nome.size() == n && v.nome.compare(0, n, *e, n) == 0);
    if (!substituida)
      amb.emplace_back(*e);
  }
  for (const auto& v : extra)
    amb.push_back(v.nome + "=" + v.valor);
  return amb;
}

std::vector<char*> Ponteiros(std::vector<std::string>& textos)
{
  std::vector<char*> p;
  p.reserve(textos.size() + 1);
  for (auto& t : textos)
    p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

struct Descritor
{
  int fd = -1;
  ~Descritor() { fechar(); }
  void fechar()
  {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

} // namespace

int ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::vector<VariavelAmbiente>& ambienteExtra, const AoLerBloco& aoLer)
{
  const std::string contexto = "Não foi possível iniciar \"" + programa + "\"";
  if (programa.empty())
    throw ErroIniciarProcesso(ENOENT, contexto);

  int canal[2];
  // O lado de leitura não pode vazar para o filho, senão o fim do canal nunca chega.
  if (::pipe2(canal, O_CLOEXEC) != 0)
    LevantarUltimoErro(contexto);
  Descritor leitura{canal[0]};
  Descritor escrita{canal[1]};

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&acoes, escrita.fd, 1);
  posix_spawn_file_actions_adddup2(&acoes, escrita.fd, 2);

  std::vector<std::string> args;
  args.reserve(argumentos.size() + 1);
  args.push_back(programa);
  args.insert(args.end(), argumentos.begin(), argumentos.end());
  std::vector<std::string> amb = MontarAmbiente(ambienteExtra);
  std::vector<char*> argv = Ponteiros(args);
  std::vector<char*> envp = Ponteiros(amb);

  pid_t pid = -1;
  // Sem "/" o nome é procurado no PATH, como faria o terminal.
  const bool nomeNu = programa.find('/') == std::string::npos;
  const int r = nomeNu ? posix_spawnp(&pid, programa.c_str(), &acoes, nullptr, argv.data(), envp.data())
                       : posix_spawn(&pid, programa.c_str(), &acoes, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acoes);
  escrita.fechar();
  if (r != 0)
    throw ErroIniciarProcesso(r, contexto);

  char bloco[kTamanhoBloco];
  std::exception_ptr falha;
  for (;;) {
    const ssize_t n = ::read(leitura.fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    if (aoLer && !falha) {
      try {
        aoLer(bloco, static_cast<std::size_t>(n));
      } catch (...) {
        // Lê até o fim mesmo assim: o filho não pode ficar preso no canal cheio.
        falha = std::current_exception();
      }
    }
  }
  leitura.fechar();
  int estado = 0;
  while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  if (falha)
    std::rethrow_exception(falha);
  if (WIFEXITED(estado))
    return WEXITSTATUS(estado);
  return WIFSIGNALED(estado) ? 128 + WTERMSIG(estado) : -1;
}

bool LerVariavelAmbiente(const std::string& nome, std::string& valor)
{
  const char* v = std::getenv(nome.c_str());
  if (v == nullptr)
    return false;
  valor = v;
  return true;
}
