#pragma once
// A linha de comando do Execomando: chaves como -Produto:NOME, introduzidas por "-", "/" ou "\" e
// separadas do valor por ":".
#include <string>
#include <vector>

extern const char* const kCaracteresChave; // "-/\\"
extern const char* const kSeparadorValor;  // ":"

// O valor da primeira ocorrência da chave (nome sem diferenciar maiúsculas) entre os argumentos
// (sem o nome do programa): o que vem depois do separador; vazio quando a chave não está ou não
// tem valor. Um argumento que só começa com o nome ("-ProdutoX:a") não é a chave.
std::string GetCmdLineArg(const std::vector<std::string>& argumentos, const std::string& chave,
                          const std::string& caracteresChave, const std::string& separador);

// A chave aparece, com ou sem valor ("-Automatico", "/automatico:sim").
bool TemChave(const std::vector<std::string>& argumentos, const std::string& chave,
              const std::string& caracteresChave = kCaracteresChave,
              const std::string& separador = kSeparadorValor);
