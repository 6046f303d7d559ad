#pragma once
// Versão de arquivo de gbak, gfix e da biblioteca cliente: o recurso de versão de um PE ou, num
// binário do Firebird para Linux, a sua string de build.
#include <cstddef>
#include <cstdint>
#include <string>

// Versão de arquivo: "a.b.c.d" (formaCurta: "a.b"), ou vazio quando não há versão legível.
// Um nome sem pasta é procurado como o carregador de bibliotecas faria (pasta do programa, ou de trabalho
// quando instalado, primeiro).
std::string ObterVersaoArquivo(const std::string& arquivo, bool formaCurta);
// Onde o carregador acharia a biblioteca de nome nu: a pasta do programa (instalado, a de trabalho)
// primeiro; vazio se não achar.
// Como o carregador, pula um ELF de outra arquitetura (a biblioteca de 32 bits, por exemplo).
std::string LocalizarBiblioteca(const std::string& nome);

// Portáveis (testáveis nas duas plataformas), sobre o conteúdo de um arquivo:
std::string VersaoDeRecursoPE(const std::string& bytes, bool formaCurta);       // VS_FIXEDFILEINFO
std::string VersaoDeBinarioFirebird(const std::string& bytes, bool formaCurta); // ELF com "LI-V..."

// Texto de dwFileVersionMS/LS de um VS_FIXEDFILEINFO: as quatro palavras, ou só as duas primeiras.
std::string FormatarVersaoFixa(std::uint32_t versaoMS, std::uint32_t versaoLS, bool formaCurta);

// Conteúdo lido aos pedaços, para não carregar um arquivo grande inteiro na memória.
class FonteBytes
{
public:
  virtual ~FonteBytes() = default;
  virtual std::uint64_t tamanho() const = 0;
  // Exatamente n bytes a partir de pos; false quando não há todos.
  virtual bool ler(std::uint64_t pos, void* destino, std::size_t n) const = 0;
};

// "MZ": o recurso de versão do PE; ELF: a string de build do Firebird; outro conteúdo: vazio.
std::string VersaoDoConteudo(const FonteBytes& fonte, bool formaCurta);
