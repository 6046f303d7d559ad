#pragma once
// As ferramentas e os valores padrão do assistente: onde achar o gfix e o gbak e as escolhas de
// tamanho de página, os mesmos na janela, no núcleo e no console.
#include "comum/padroes.h"

#include <string>
#include <vector>

// Uma escolha de tamanho de página da restauração, na ordem da lista da janela.
struct EscolhaPageSize
{
  const char* item;      // o texto da lista ("Manter o mesmo", "4096"...)
  const char* noConsole; // o valor de --page-size ("manter", "4096"...)
};
extern const std::vector<EscolhaPageSize> kEscolhasPageSize;
// 8192.
constexpr int kIndicePageSizePadrao = 2;
// O índice da escolha pelo valor do console; -1 quando não há.
int IndicePageSizeDoConsole(const std::string& valor);
// " -PAGE_SIZE N" como argumentos; nada com "Manter o mesmo" (índice 0) ou sem escolha.
std::vector<std::string> ArgumentosPageSize(int indice);

extern const char* const kBancoPadrao; // "tessora.fdb"

// Nomes das ferramentas nesta plataforma ("gfix.exe" no Windows, "gfix" nos outros).
std::string NomeGfix();
std::string NomeGbak();

// A pasta bin da instalação: raiz + separador (se faltar) + "bin" + separador.
std::string PastaBinFirebird(const std::string& raiz);
// Um nome nu vira caminho completo: na pasta bin, ao lado do programa ou, nu, no PATH.
std::string LocalizarArquivo(const std::string& texto, const std::string& pastaBin);
