#pragma once
// salvabase-cli: as ações do assistente sem janela, com a mesma transcrição do memo.
#include <iosfwd>
#include <string>
#include <vector>

// Códigos de saída.
constexpr int kSaidaSucesso = 0;
constexpr int kSaidaProblema = 1;       // a base tem problema ou não pôde ser recuperada
constexpr int kSaidaUso = 2;            // uso errado, arquivo ausente, ferramenta que não inicia
constexpr int kSaidaNaoVerificada = 3;  // o gfix não conseguiu validar a base
constexpr int kSaidaInterrompido = 130; // Ctrl-C, SIGTERM, SIGHUP: tudo posto de volta

int ExecutarConsole(const std::vector<std::string>& argumentos, std::ostream& saida, std::ostream& erros);
