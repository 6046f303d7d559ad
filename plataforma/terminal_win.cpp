/*
 * Console helpers for Windows. Console mode flags take the place of termios, the wide command line
 * is split with CommandLineToArgvW and converted to UTF-8, and a console control handler forwards
 * every event to PedirInterrupcao.
 */
#include "plataforma/terminal.h"

#include "plataforma/processo.h"

#include <windows.h>

#include <iostream>

std::string LerSenhaSemEco(const std::string& pergunta)
{
  HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
  DWORD modo = 0;
  // GetConsoleMode fails when input is redirected, so with no console the function returns an
  // empty password without prompting.
  if (entrada == INVALID_HANDLE_VALUE || !GetConsoleMode(entrada, &modo))
    return {};
  std::cerr << pergunta << std::flush;
  SetConsoleMode(entrada, modo & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  std::string senha;
  std::getline(std::cin, senha);
  SetConsoleMode(entrada, modo);
  std::cerr << std::endl;
  return senha;
}

#include "plataforma/largo_win.h"

#include <shellapi.h>

std::vector<std::string> ArgumentosUtf8(int, char**)
{
  int n = 0;
  LPWSTR* lista = CommandLineToArgvW(GetCommandLineW(), &n);
  std::vector<std::string> args;
  // Index 0 is the program itself. If lista is null, no arguments are returned.
  for (int i = 1; lista && i < n; ++i)
    args.push_back(DeLargo(lista[i], wcslen(lista[i])));
  if (lista)
    LocalFree(lista);
  // A transcrição sai em UTF-8, como o resto do núcleo.
  SetConsoleOutputCP(CP_UTF8);
  return args;
}

namespace {
BOOL WINAPI AoControle(DWORD /*evento*/)
{
  // Ctrl-C, Ctrl-Break e o fechamento do console: para a ferramenta e deixa a ação arrumar tudo.
  PedirInterrupcao();
  // Returning TRUE marks the event as handled, so the default handler, which ends the process,
  // does not run.
  return TRUE;
}
} // namespace

void InstalarTratadorInterrupcao()
{
  SetConsoleCtrlHandler(AoControle, TRUE);
}

bool SaidaDeErroEhTerminal()
{
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
}

int LarguraTerminal()
{
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
    return 80;
  return info.srWindow.Right - info.srWindow.Left + 1;
}
