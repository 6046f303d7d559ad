/*
 * Builds the progress line shown while a tool runs. TextoProgresso joins the step count, the
 * action and tool times as mm:ss, the last line of the log or of the output, and the size of the
 * file being written. The log is read only from its last 4096 bytes on each call, and that line is
 * decoded as UTF-8 or Latin-1.
 */
#include "wizard/progresso.h"

#include "plataforma/arquivos.h"
#include "plataforma/utf.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string MinutosSegundos(Relogio::duration d)
{
  const long s = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
  char buf[32];
  // Minutes are not folded into hours: 3725 s gives "62:05".
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", s / 60, s % 60);
  return buf;
}

std::string Tamanho(std::uint64_t bytes)
{
  char buf[32];
  // Below 1 MiB the size shows as whole KB, so 3000 bytes gives "3 KB". From 1 MiB on it shows one
  // decimal: 12900000 bytes gives "12,3 MB".
  if (bytes < (1u << 20))
    std::snprintf(buf, sizeof buf, "%.0f KB", static_cast<double>(bytes) / 1024.0);
  else
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  std::string texto = buf;
  // Vírgula decimal, como o operador escreve.
  for (char& c : texto)
    if (c == '.')
      c = ',';
  return texto;
}

} // namespace

std::string UltimaLinhaDe(const std::string& texto)
{
  const char* const brancos = " \t\r\n";
  // Trailing blanks and line breaks are skipped, so a log ending in "\n" still yields its last
  // text line. Text that is empty or all blank gives "".
  const std::size_t fim = texto.find_last_not_of(brancos);
  if (fim == std::string::npos)
    return {};
  // Example: "a\nb  \n" gives fim 2 and quebra 1, so the line is "b". Leading spaces and tabs are
  // then removed.
  const std::size_t quebra = texto.find_last_of("\r\n", fim);
  const std::size_t inicio = quebra == std::string::npos ? 0 : quebra + 1;
  std::string linha = texto.substr(inicio, fim - inicio + 1);
  const std::size_t primeiro = linha.find_first_not_of(" \t");
  return primeiro == std::string::npos ? std::string() : linha.substr(primeiro);
}

std::string UltimaLinhaDoArquivo(const std::string& caminho)
{
  std::ifstream f(std::filesystem::u8path(caminho), std::ios::binary);
  if (!f)
    return {};
  // Só o fim: um log de restauração grande não é lido inteiro a cada atualização.
  constexpr std::streamoff kCauda = 4096;
  f.seekg(0, std::ios::end);
  const std::streamoff tamanho = f.tellg();
  // The first line of the tail may be cut in the middle, but only the last line is used.
  f.seekg(tamanho > kCauda ? tamanho - kCauda : 0);
  std::string cauda(static_cast<std::size_t>(tamanho > kCauda ? kCauda : tamanho), '\0');
  f.read(cauda.data(), static_cast<std::streamsize>(cauda.size()));
  // gcount shrinks the buffer when the read returned fewer bytes than asked.
  cauda.resize(static_cast<std::size_t>(f.gcount()));
  return DecodificarUtf8OuLatin1(UltimaLinhaDe(cauda));
}

std::string TextoProgresso(const PassoEmCurso& passo, Relogio::time_point inicioFerramenta,
                           Relogio::time_point agora, const std::string& ultimaLinhaSaida)
{
  std::string texto;
  // "passo N de T" appears only when numero is above 0, and the attempt number appears only from
  // the second attempt on.
  if (passo.numero > 0) {
    texto = "passo " + std::to_string(passo.numero) + " de " + std::to_string(passo.total);
    if (passo.tentativa > 1)
      texto += " (tentativa " + std::to_string(passo.tentativa) + ")";
    texto += " — ";
  }
  texto += MinutosSegundos(agora - passo.inicioAcao) + ", " + passo.ferramenta + " " +
           MinutosSegundos(agora - inicioFerramenta);
  // When a log is named, its last line wins. A missing or empty log falls back to the last line of
  // the output.
  const std::string linha = passo.log.empty() ? ultimaLinhaSaida : UltimaLinhaDoArquivo(passo.log);
  const std::string ultima = linha.empty() ? ultimaLinhaSaida : linha;
  if (!ultima.empty())
    texto += " — " + ultima;
  std::uint64_t bytes = 0;
  // The size is added only when the file exists and its size could be read.
  if (!passo.arquivo.empty() && TamanhoArquivo(passo.arquivo, bytes))
    texto += " — " + Tamanho(bytes);
  return texto;
}
