#pragma once
// As linhas de um resultado, guardadas em blocos: só uma janela de blocos fica na memória; os outros vão
// para um arquivo temporário e voltam quando alguém os lê de novo. Um resultado de um milhão de linhas
// nunca fica inteiro na memória, e rolar de volta mostra as mesmas linhas.
#include "launcher/sessao_sql.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ArquivoTemporario;

struct LimitesLinhas
{
  std::size_t linhasPorBloco = 1000;
  std::size_t bytesPorBloco = 2u << 20;   // um bloco fecha antes, com valores grandes
  std::size_t bytesNaMemoria = 16u << 20; // a janela: acima disto, os blocos menos usados vão ao disco
};

class LinhasResultado : public DestinoLinhas
{
public:
  struct Celula
  {
    bool nulo;
    std::string_view texto; // válido até a próxima leitura ou acréscimo
  };

  explicit LinhasResultado(std::size_t colunas, LimitesLinhas limites = LimitesLinhas());
  ~LinhasResultado() override;

  // Acréscimo, na ordem das colunas. Levanta ErroSistema quando o disco recusa um bloco.
  void Valor(bool nulo, std::string_view texto) override;
  void FimLinha() override;

  std::size_t Linhas() const { return linhas_; }
  std::size_t Colunas() const { return colunas_; }
  // Uma célula de uma linha completa; um bloco que foi para o disco volta. Levanta ErroSistema.
  Celula Ler(std::size_t linha, std::size_t coluna);

  // Para as medidas e os testes.
  std::size_t BytesNaMemoria() const { return bytesNaMemoria_; }
  std::size_t BlocosNaMemoria() const;
  std::uint64_t BytesNoDisco() const;

private:
  struct Bloco
  {
    std::size_t primeira = 0; // a primeira linha do bloco
    std::size_t linhas = 0;
    std::string dados;
    std::vector<std::uint64_t> fins; // o fim de cada célula em dados; o bit de cima marca NULL
    bool naMemoria = true;
    bool gravado = false;
    std::uint64_t posicao = 0; // no arquivo, quando gravado
    std::size_t bytesDados = 0;
    std::uint64_t uso = 0; // o último acesso, para sair primeiro o menos usado
  };

  std::size_t Ocupacao(const Bloco& b) const;
  void FecharBloco();
  void Trazer(Bloco& b);
  // Manda ao disco os blocos menos usados até a janela caber, menos o bloco `fica`.
  void Ajustar(const Bloco* fica);

  std::size_t colunas_;
  LimitesLinhas limites_;
  std::vector<Bloco> blocos_; // o último é o que recebe linhas
  std::size_t linhas_ = 0;
  std::size_t celulasNaLinha_ = 0;
  std::size_t bytesNaMemoria_ = 0;
  std::uint64_t relogio_ = 0;
  std::unique_ptr<ArquivoTemporario> disco_;
};
