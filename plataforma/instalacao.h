#pragma once
#include <string>

// Pasta raiz do servidor Firebird instalado, como registrada, ou texto vazio. Nunca levanta erro.
std::string ObterDiretorioFirebird();
