/*
 * Terminal helpers for POSIX. termios turns echo off around a single line read, the signal handler
 * forwards to PedirInterrupcao, and isatty/ioctl answer questions about stderr.
 */
#include "plataforma/terminal.h"

#include "plataforma/processo.h"

#include <csignal>
#include <iostream>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

std::string LerSenhaSemEco(const std::string& pergunta)
{
  if (!::isatty(STDIN_FILENO))
    return {};
  std::cerr << pergunta << std::flush;
  termios antes{};
  ::tcgetattr(STDIN_FILENO, &antes);
  termios semEco = antes;
  // Only ECHO is cleared. TCSAFLUSH discards typed-ahead input, so keys pressed before the prompt
  // do not end up in the password.
  semEco.c_lflag &= static_cast<tcflag_t>(~ECHO);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
  std::string senha;
  // Um Ctrl-C aqui interrompe a leitura; o eco volta de qualquer jeito.
  std::getline(std::cin, senha);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
  std::cerr << std::endl;
  return senha;
}

std::vector<std::string> ArgumentosUtf8(int argc, char** argv)
{
  // Drops argv[0]. The remaining bytes are kept as they arrive, with no conversion.
  return std::vector<std::string>(argv + 1, argv + argc);
}

namespace {
void AoSinal(int)
{
  PedirInterrupcao();
}
} // namespace

void InstalarTratadorInterrupcao()
{
  struct sigaction acao
  {};
  acao.sa_handler = AoSinal;
  sigemptyset(&acao.sa_mask);
  // Sem SA_RESTART: uma leitura do terminal parada pelo sinal volta logo.
  acao.sa_flags = 0;
  for (int sinal : {SIGINT, SIGTERM, SIGHUP})
    ::sigaction(sinal, &acao, nullptr);
}

bool SaidaDeErroEhTerminal()
{
  return ::isatty(STDERR_FILENO) != 0;
}

int LarguraTerminal()
{
  winsize ws{};
  // A column count of zero is treated like a failure and gives 80.
  return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 ? ws.ws_col : 80;
}
