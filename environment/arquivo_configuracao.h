#pragma once
// O arquivo de configuração do servidor Firebird (firebird.conf) como o conselheiro o lê e grava:
// linhas "chave = valor" e comentários com "#". As linhas que a gravação não troca voltam byte a byte,
// na codificação e com o fim de linha que tinham.
#include "comum/texto_arquivo.h"
#include "plataforma/texto.h"

#include <cstdint>
#include <string>
#include <vector>

// O que LerChave acha de uma chave.
struct ChaveLida
{
  std::string linhaExibicao; // a chave, " = " e o valor (o texto padrão, quando ausente)
  std::int64_t valor = -1; // o valor lido (-1 quando não é um inteiro de 64 bits); o padrão quando ausente
  std::int64_t indice = -1; // a linha da chave, contada de 0; -1 quando ausente
};

// A linha pertence à chave: aparada, começa por ela, sem diferenciar maiúsculas de A a Z. Um
// comentário ("#") nunca pertence a uma chave.
bool LinhaDaChave(const std::string& linha, const std::string& chave);

class ArquivoConfiguracao
{
public:
  // Dos bytes de um arquivo: marca de ordem (UTF-8, UTF-16) ou a codificação local; linhas terminadas
  // por CR LF, LF ou CR.
  explicit ArquivoConfiguracao(const std::string& bytes);
  // Levanta ErroSistema quando o arquivo não pode ser lido.
  static ArquivoConfiguracao Ler(const std::string& caminho);

  std::size_t QuantidadeLinhas() const { return linhas_.size(); }
  // O texto da linha, sem o fim de linha, em UTF-8.
  const std::string& Linha(std::size_t indice) const { return linhas_.at(indice).texto; }

  // A primeira linha que pertence à chave decide; sem "=" nela a chave conta como ausente.
  ChaveLida LerChave(const std::string& chave, const std::string& padrao) const;
  // O texto depois do "=" da linha que decide, aparado e sem comentário no fim; vazio quando ausente.
  std::string LerTexto(const std::string& chave) const;
  // "chave = valor" no lugar da linha do índice, ou acrescentada no fim com o índice -1. A linha
  // gravada termina com o fim de linha da plataforma.
  void GravarChave(const std::string& chave, std::int64_t indice, std::int64_t valor);
  // O conteúdo, na codificação em que foi lido (com a mesma marca de ordem).
  std::string Bytes() const;

private:
  struct LinhaArquivo
  {
    std::string bytes; // o conteúdo como estava no arquivo, sem o fim de linha
    std::string fim;   // o fim de linha como estava (vazio na última linha sem ele)
    std::string texto; // o conteúdo em UTF-8
  };
  // A linha que decide pela chave, ou -1.
  std::int64_t IndiceDaChave(const std::string& chave) const;
  std::string Codificar(const std::string& texto) const;

  MarcaOrdem marca_;
  std::string bytesMarca_;
  std::vector<LinhaArquivo> linhas_;
};

// O backup ao lado do arquivo: o nome sem a extensão, "bk", a hora como "aammddhhnnsszzz" e a
// extensão ("firebird.conf" às 09:30:12,345 de 15/01/2024: "firebirdbk240115093012345.conf").
std::string NomeBackup(const std::string& caminho, const HoraLocal& hora);
