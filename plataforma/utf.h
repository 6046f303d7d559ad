#pragma once
// Conversões de texto portáveis. O núcleo guarda texto em UTF-8 (std::string).
#include <string>

bool Utf8Valido(const std::string& bytes);
// Cada byte vira o caractere de mesmo código (0 a 255).
std::string Latin1ParaUtf8(const std::string& bytes);
// UTF-8 válido fica como está; senão, cada byte é lido como Latin-1.
std::string DecodificarUtf8OuLatin1(std::string bytes);

// Bytes inválidos viram o caractere de mesmo código, sem perder nada.
std::u32string Utf8ParaU32(const std::string& texto);
std::string U32ParaUtf8(const std::u32string& texto);
std::u16string Utf8ParaU16(const std::string& texto);
std::string U16ParaUtf8(const std::u16string& texto);

// Tira do fim todo caractere de código 32 ou menos e todo ponto final.
std::string AparaFinalComPonto(std::string texto);
