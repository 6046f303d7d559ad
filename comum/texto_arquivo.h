#pragma once
// A codificação de um arquivo de texto: a marca de ordem (UTF-8, UTF-16) quando há uma, senão a
// codificação local (Linux: UTF-8 quando os bytes o são, senão Latin-1; Windows: a página ANSI).
#include <cstddef>
#include <string>

enum class Codificacao
{
  Local,
  Utf8,
  Utf16LE,
  Utf16BE
};

struct MarcaOrdem
{
  Codificacao codificacao = Codificacao::Local;
  std::size_t tamanho = 0; // bytes da marca no começo do arquivo
};

// A marca de ordem no começo dos bytes; Local e tamanho 0 quando não há.
MarcaOrdem LerMarcaOrdem(const std::string& bytes);
// Bytes sem a marca, na codificação dada, em UTF-8.
std::string DecodificarTexto(const std::string& bytes, Codificacao codificacao);
// O conteúdo de um arquivo de texto em UTF-8, pela sua marca de ordem ou pela codificação local.
std::string DecodificarArquivoTexto(const std::string& bytes);
