#pragma once
// O terminal do console: a senha pedida sem eco e os argumentos do programa em UTF-8.
#include <string>
#include <vector>

// Pede uma senha no terminal sem eco; sem terminal na entrada devolve texto vazio.
std::string LerSenhaSemEco(const std::string& pergunta);

// Os argumentos do programa em UTF-8 (no Windows, da linha de comando larga).
std::vector<std::string> ArgumentosUtf8(int argc, char** argv);
