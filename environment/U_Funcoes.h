#pragma once
// Varredura de pastas com filtros por máscaras e o casamento de máscaras com curingas.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Item de uma lista de texto com o seu valor de 32 bits ao lado.
struct ItemLista
{
  std::string texto;
  uint32_t valor = 0;
};
using ListaComValor = std::vector<ItemLista>;

// Texto casa com a máscara: '*' qualquer sequência, '?' um caractere, '>' no início inverte.
// Máscara vazia nunca casa. Sem DiferenciarMaiusculas compara em maiúsculas do locale.
bool XLike(const std::string& Texto, const std::string& Mascara, bool DiferenciarMaiusculas);

// Texto casa com ao menos uma das máscaras separadas por Separador (cada uma aparada).
bool XLikeLista(const std::string& Texto, const std::string& Mascaras, char Separador,
                bool DiferenciarMaiusculas);

// Acrescenta às listas as entradas de Pasta (e das subpastas, com Recursivo) que passam por
// Incluir e Excluir (listas separadas por ';', sem diferenciar maiúsculas). O valor de um arquivo
// é a data DOS local (GuardarData) ou os 32 bits baixos do tamanho. Listas e contadores só
// recebem acréscimos; aoProgredir é chamado quando um contador chega a um múltiplo de 20.
// Links para pastas são listados mas não percorridos: um laço de links nunca terminaria.
void ListarArquivos(const std::string& Pasta, const std::string& Incluir, const std::string& Excluir,
                    ListaComValor* ListaArquivos, ListaComValor* ListaPastas, bool Recursivo,
                    int32_t* ContPastas, int32_t* ContArquivos, bool GuardarData,
                    const std::function<void()>& aoProgredir = {});
