#pragma once
// salvabase-cli firebird-conf: a proposta do conselheiro para o firebird.conf sem janela, para
// servidores sem tela.
#include <iosfwd>
#include <string>
#include <vector>

// Códigos de saída.
constexpr int kSaidaComProposta = 0;
constexpr int kSaidaSemProposta = 1; // diz qual entrada falta
constexpr int kSaidaErroUso = 2;     // uso errado ou erro no firebird.conf

extern const char* const kAjudaFirebirdConf;

// Os argumentos depois de "firebird-conf".
int ExecutarFirebirdConf(const std::vector<std::string>& argumentos, std::ostream& saida,
                         std::ostream& erros);
