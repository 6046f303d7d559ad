#pragma once
// Os bytes que a API C do Firebird troca: os blocos de parâmetros (item, tamanho, valor) e os
// inteiros das respostas de informação, menos significativo primeiro. Sem o ibase.h: quem chama
// passa os itens dele.
#include <cstddef>
#include <cstdint>
#include <string>

// Acrescenta o item com um texto de até 255 bytes; false (e nada muda) quando ele é mais longo.
bool AcrescentarTextoAoBloco(std::string& bloco, char item, const std::string& valor);
// Inteiro com sinal de n bytes (até 8), menos significativo primeiro.
std::int64_t InteiroFirebird(const char* p, std::size_t n);
