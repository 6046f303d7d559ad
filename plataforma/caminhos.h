#pragma once
// Regras de texto de caminhos, sem tocar no disco. "/", "\" e ":" (unidade) encerram uma pasta.
#include <string>

// O nome depois do último separador (tudo, quando não há separador).
std::string NomeDoArquivo(const std::string& caminho);
// A pasta até o último separador, com ele; vazio quando não há separador.
std::string PastaDoArquivo(const std::string& caminho);
bool TemPasta(const std::string& caminho);
// A pasta terminada pelo separador desta plataforma (também a vazia, que vira só o separador).
std::string ComSeparadorFinal(std::string pasta);
