#pragma once
#include <string>

// Pasta raiz do servidor Firebird instalado, como registrada, ou texto vazio. Nunca levanta erro.
std::string ObterDiretorioFirebird();

// O nome da biblioteca cliente do Firebird nesta plataforma ("fbclient.dll" no Windows).
extern const char* const kBibliotecaCliente;
