#pragma once
// A conta padrão do Firebird que as ações oferecem. A senha não está no código: vem do ambiente
// ou do arquivo de padrões instalado ao lado do programa.
#include <string>

extern const char* const kUsuarioPadrao;  // "SYSDBA"
extern const char* const kArquivoPadroes; // "salvabase-padroes.conf"

// A senha padrão: ISC_PASSWORD do ambiente (não vazia), senão "senha=" do arquivo de padrões ao lado do
// programa; vazia quando não há nenhuma das duas.
std::string SenhaPadrao();

// A senha de um programa de console: ISC_PASSWORD (não vazia), senão pedida no terminal sem eco;
// Enter vazio (ou sem terminal) dá a padrão.
std::string SenhaDoConsole(const std::string& usuario);
