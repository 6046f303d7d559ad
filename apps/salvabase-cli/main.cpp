/*
 * Sets the user's locale, installs the interrupt handler, then runs the console with UTF-8
 * arguments.
 */
#include "plataforma/terminal.h"
#include "wizard/console/console.h"

#include <clocale>
#include <iostream>

int main(int argc, char** argv)
{
  std::setlocale(LC_ALL, "");
  InstalarTratadorInterrupcao();
  return ExecutarConsole(ArgumentosUtf8(argc, argv), std::cout, std::cerr);
}
