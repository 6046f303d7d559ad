#pragma once
// execomando.conf, ao lado do programa: uma seção por produto com o local do banco e o servidor
// que a entrada oferece.
//
//   padrao=Tessora          produto sem -Produto: (sem esta linha, a primeira seção)
//   tempo_conexao=10        segundos até desistir de um servidor que não responde
//   [Tessora]
//   servidor=127.0.0.1/3050 vazio: o banco é um arquivo desta máquina
//   banco=/dados/tessora.fdb
#include <string>

extern const char* const kArquivoConfExecomando; // "execomando.conf"
constexpr int kTempoConexaoPadrao = 10;

enum class SituacaoConf
{
  Lida,
  ArquivoAusente,
  ArquivoIlegivel,
  ProdutoDesconhecido,
  SemProdutos
};

struct ConfProduto
{
  SituacaoConf situacao = SituacaoConf::Lida;
  std::string produto;  // a seção usada, com a grafia do arquivo; o pedido quando não há seção
  std::string servidor; // host[/porta], ou vazio
  std::string banco;
  int tempoConexao = kTempoConexaoPadrao;
  std::string aviso; // a linha para o operador quando a situação não é Lida
};

// A seção do produto pedido (sem diferenciar maiúsculas) ou, com o pedido vazio, a padrão.
// Nunca levanta erro: o que falta vira a situação e o aviso, com os padrões vazios.
ConfProduto LerConfProduto(const std::string& caminho, const std::string& produtoPedido);
