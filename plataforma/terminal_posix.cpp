#include "plataforma/terminal.h"

#include <iostream>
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
  semEco.c_lflag &= static_cast<tcflag_t>(~ECHO);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
  std::string senha;
  std::getline(std::cin, senha);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
  std::cerr << std::endl;
  return senha;
}

std::vector<std::string> ArgumentosUtf8(int argc, char** argv)
{
  return std::vector<std::string>(argv + 1, argv + argc);
}
