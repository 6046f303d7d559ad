#pragma once
// Cortar e montar textos com separadores.
#include <string>
#include <vector>

using TnStringArray = std::vector<std::string>;

// O trecho que começa na posição (contada de 1) até o separador; a posição passa para depois dele.
std::string ExtrairToken(const std::string& texto, std::size_t& posicao, const std::string& separador);
// O primeiro trecho; o texto fica com o que vem depois do primeiro separador.
std::string RetirarToken(std::string& texto, const std::string& separador);
// Todos os trechos; um separador no fim não cria trecho vazio.
TnStringArray SepararTexto(std::string texto, const std::string& separador);
// Sem os caracteres de código 32 ou menos (brancos, quebras, controles) no começo e no fim.
std::string AparaBrancos(const std::string& texto);
// Acrescenta o separador (se o texto não está vazio) e o item.
void AcrescentarTexto(std::string& texto, const std::string& item, const std::string& separador);
