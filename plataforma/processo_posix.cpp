#include "plataforma/processo.h"

#include "plataforma/erros.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Lidos e escritos por tratadores de sinal: só tipos sem trava.
volatile std::sig_atomic_t interromper = 0;
std::atomic<pid_t> grupoAtual{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "o tratador de sinal lê o grupo sem trava");

// A umask vale para o processo todo: duas criações de filho com máscaras diferentes não se cruzam.
std::mutex mascaraEmUso;

// Depois de pedir com SIGTERM, quanto esperar antes de SIGKILL.
constexpr auto kEsperaAntesDeMatar = std::chrono::seconds(3);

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

void PedirInterrupcao()
{
  interromper = 1;
  const pid_t grupo = grupoAtual.load();
  if (grupo > 0)
    ::kill(-grupo, SIGTERM);
}

bool InterrupcaoPedida()
{
  return interromper != 0;
}

void LimparInterrupcao()
{
  interromper = 0;
}

FimProcesso ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                             const std::vector<VariavelAmbiente>& ambienteExtra, const AoLerBloco& aoLer,
                             int mascaraCriacao)
{
  const std::string contexto = "Não foi possível iniciar \"" + programa + "\"";
  VerificarInterrupcao();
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

  // Um grupo próprio: o Ctrl-C do terminal chega só a nós, que paramos a ferramenta e arrumamos os
  // arquivos; e uma interrupção para também o que a ferramenta tiver iniciado.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t padrao;
  sigemptyset(&padrao);
  for (int sinal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    sigaddset(&padrao, sinal);
  sigset_t nenhum;
  sigemptyset(&nenhum);
  posix_spawnattr_setsigdefault(&atributos, &padrao);
  posix_spawnattr_setsigmask(&atributos, &nenhum);
  posix_spawnattr_setpgroup(&atributos, 0);
  posix_spawnattr_setflags(&atributos,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  // Sem "/" o nome é procurado no PATH, como faria o terminal.
  const bool nomeNu = programa.find('/') == std::string::npos;
  int r = 0;
  {
    std::unique_lock<std::mutex> trava(mascaraEmUso, std::defer_lock);
    mode_t antes = 0;
    if (mascaraCriacao != kSemMascara) {
      trava.lock();
      antes = ::umask(static_cast<mode_t>(mascaraCriacao));
    }
    r = nomeNu ? posix_spawnp(&pid, programa.c_str(), &acoes, &atributos, argv.data(), envp.data())
               : posix_spawn(&pid, programa.c_str(), &acoes, &atributos, argv.data(), envp.data());
    if (mascaraCriacao != kSemMascara)
      ::umask(antes);
  }
  posix_spawnattr_destroy(&atributos);
  posix_spawn_file_actions_destroy(&acoes);
  escrita.fechar();
  if (r != 0)
    throw ErroIniciarProcesso(r, contexto);
  grupoAtual = pid;

  char bloco[kTamanhoBloco];
  std::exception_ptr falha;
  // Uma interrupção pedida entre o início do filho e o registro do grupo também o alcança aqui.
  bool pedidoEnviado = false;
  std::chrono::steady_clock::time_point pedidoEm;
  for (;;) {
    if (interromper) {
      const auto agora = std::chrono::steady_clock::now();
      if (!pedidoEnviado) {
        ::kill(-pid, SIGTERM);
        pedidoEnviado = true;
        pedidoEm = agora;
      } else if (agora - pedidoEm > kEsperaAntesDeMatar) {
        // Quem não atende ao pedido é morto: a interrupção não pode ficar esperando para sempre.
        ::kill(-pid, SIGKILL);
      }
    }
    pollfd p{leitura.fd, POLLIN, 0};
    const int pronto = ::poll(&p, 1, 200);
    if (pronto < 0 && errno != EINTR)
      break;
    if (pronto <= 0)
      continue;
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
  // Nada do grupo fica órfão depois de uma interrupção.
  if (interromper)
    ::kill(-pid, SIGKILL);
  grupoAtual = 0;
  if (falha)
    std::rethrow_exception(falha);
  VerificarInterrupcao();
  FimProcesso fim;
  if (WIFEXITED(estado))
    fim.codigo = WEXITSTATUS(estado);
  else if (WIFSIGNALED(estado))
    fim.sinal = WTERMSIG(estado);
  else
    fim.codigo = -1;
  return fim;
}

bool LerVariavelAmbiente(const std::string& nome, std::string& valor)
{
  const char* v = std::getenv(nome.c_str());
  if (v == nullptr)
    return false;
  valor = v;
  return true;
}
