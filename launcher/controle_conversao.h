#pragma once
// Controle de conversão: quando o Execomando roda dentro de uma conversão de dados (chave
// -Conversao), os erros vão para o erro padrão e para um log, nunca para uma caixa que ninguém vê.
#include <ostream>
#include <string>

// Tipos de erro que a conversão conhece; o número é o código de saída do Execomando.
enum class TTipoErroConversao
{
  tecAcessoNegado = 4
};

extern const char* const kArquivoLogConversao; // "execomando-conversao.log"

class TnControleConversao
{
public:
  // Ligado quando o Execomando roda sob controle de conversão (o primeiro campo, lido direto).
  bool FAtivo;

  // caminhoLog: o log acrescentado a cada erro; erro: o erro padrão do processo.
  TnControleConversao(bool ativo, std::string caminhoLog, std::ostream& erro);

  // "Erro de conversão N: texto" no log, com data e hora, e, quando fatal, também no erro padrão.
  // Um log que não pode ser gravado é dito no erro padrão; o erro em si nunca se perde.
  void DoErroConversao(TTipoErroConversao tipo, const std::string& mensagem, bool fatal);

  const std::string& CaminhoLog() const { return caminhoLog_; }

private:
  std::string caminhoLog_;
  std::ostream& erro_;
};

// A linha do erro, sem data: "Erro de conversão 4: texto".
std::string LinhaErroConversao(TTipoErroConversao tipo, const std::string& mensagem);
