#pragma once
#include <string>

// Pede uma senha no terminal sem eco; sem terminal na entrada devolve texto vazio.
std::string LerSenhaSemEco(const std::string& pergunta);

#include <vector>
// Os argumentos do programa em UTF-8 (no Windows, da linha de comando larga).
std::vector<std::string> ArgumentosUtf8(int argc, char** argv);
