/*
 * Detects a byte order mark and turns file bytes into UTF-8: UTF-8 goes through a UTF-8-or-Latin-1
 * decoder, UTF-16 is assembled into code units here, and anything else uses the local decoding.
 */
#include "comum/texto_arquivo.h"

#include "plataforma/texto.h"
#include "plataforma/utf.h"

MarcaOrdem LerMarcaOrdem(const std::string& bytes)
{
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
    return {Codificacao::Utf8, 3};
  if (bytes.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE)
    return {Codificacao::Utf16LE, 2};
  if (bytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF)
    return {Codificacao::Utf16BE, 2};
  return {};
}

std::string DecodificarTexto(const std::string& bytes, Codificacao codificacao)
{
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  switch (codificacao) {
  case Codificacao::Utf8:
    return DecodificarUtf8OuLatin1(bytes);
  case Codificacao::Utf16LE:
  case Codificacao::Utf16BE: {
    const bool bigEndian = codificacao == Codificacao::Utf16BE;
    std::u16string u16;
    u16.reserve(bytes.size() / 2);
    // Pairs bytes into code units, dropping an odd trailing byte; in little-endian order, bytes 41
    // 00 give 0x0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
      u16.push_back(static_cast<char16_t>(bigEndian ? (b(i) << 8) | b(i + 1) : (b(i + 1) << 8) | b(i)));
    return U16ParaUtf8(u16);
  }
  case Codificacao::Local:
    break;
  }
  return DecodificarTextoLocal(bytes);
}

std::string DecodificarArquivoTexto(const std::string& bytes)
{
  const MarcaOrdem marca = LerMarcaOrdem(bytes);
  // substr skips the mark; with no mark its size is 0 and every byte is decoded in the local
  // encoding.
  return DecodificarTexto(bytes.substr(marca.tamanho), marca.codificacao);
}
