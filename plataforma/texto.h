#pragma once
// Texto que depende da plataforma: maiúsculas pelas regras do usuário e a codificação local.
#include <string>

// Maiúsculas pelas regras do locale do usuário (Windows: CharUpperBuffW).
std::u32string MaiusculasLocal(std::u32string texto);
// Bytes sem marca de ordem na codificação local (Linux: UTF-8; Windows: página ANSI) para UTF-8.
std::string DecodificarTextoLocal(const std::string& bytes);
// Ordem de texto sem diferenciar maiúsculas (Windows: CompareStringW com NORM_IGNORECASE);
// negativo, zero ou positivo.
int CompararSemCaixa(const std::string& a, const std::string& b);
// Data e hora de agora no formato curto de data e longo de hora do usuário.
std::string DataHoraLocal();

// A data e a hora locais de agora, até os milissegundos (Windows: GetLocalTime).
struct HoraLocal
{
  int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};
HoraLocal HoraLocalAgora();
