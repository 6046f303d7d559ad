/*
 * Splits and joins path text without touching the disk, treating slash, backslash and the drive
 * colon as folder ends.
 */
#include "plataforma/caminhos.h"

#include "plataforma/arquivos.h"

namespace {
const char* const kSeparadores = "/\\:";
}

std::string NomeDoArquivo(const std::string& caminho)
{
  const auto pos = caminho.find_last_of(kSeparadores);
  // For "c:\dados\a.fdb" the last separator is at index 8, giving "a.fdb".
  return pos == std::string::npos ? caminho : caminho.substr(pos + 1);
}

std::string PastaDoArquivo(const std::string& caminho)
{
  const auto pos = caminho.find_last_of(kSeparadores);
  return pos == std::string::npos ? std::string() : caminho.substr(0, pos + 1);
}

bool TemPasta(const std::string& caminho)
{
  return caminho.find_first_of(kSeparadores) != std::string::npos;
}

std::string ComSeparadorFinal(std::string pasta)
{
  // Only the platform separator counts, so "c:" still gets one appended.
  if (pasta.empty() || pasta.back() != kSeparadorPasta)
    pasta += kSeparadorPasta;
  return pasta;
}
