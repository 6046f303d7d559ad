// As linhas de um resultado: só uma janela de blocos na memória, o resto num arquivo temporário, e cada
// linha lida de volta igual, em qualquer ordem, com NULL diferente do texto vazio.
#include "launcher/linhas_resultado.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
// A célula (l, c) do teste: NULL, vazia, curta ou longa conforme a linha.
std::string Esperado(std::size_t l, std::size_t c, bool& nulo)
{
  nulo = (l + c) % 7 == 0;
  if (nulo)
    return {};
  if ((l + c) % 5 == 0)
    return {};
  return std::to_string(l) + ":" + std::to_string(c) + std::string((l * 31 + c) % 40, 'x');
}
} // namespace

TEST(LinhasResultado, JanelaNaMemoriaEORestoNoDisco)
{
  const std::size_t colunas = 3;
  const std::size_t total = 20000;
  LimitesLinhas limites;
  limites.linhasPorBloco = 100;
  limites.bytesNaMemoria = 64u << 10;
  LinhasResultado linhas(colunas, limites);
  std::size_t maiorNaMemoria = 0;
  for (std::size_t l = 0; l < total; ++l) {
    for (std::size_t c = 0; c < colunas; ++c) {
      bool nulo = false;
      const std::string v = Esperado(l, c, nulo);
      linhas.Valor(nulo, v);
    }
    linhas.FimLinha();
    maiorNaMemoria = std::max(maiorNaMemoria, linhas.BytesNaMemoria());
  }
  EXPECT_EQ(linhas.Linhas(), total);
  // A janela mais o bloco que recebe as linhas: nunca o resultado inteiro.
  EXPECT_LT(maiorNaMemoria, 2 * limites.bytesNaMemoria);
  EXPECT_GT(linhas.BytesNoDisco(), 4 * limites.bytesNaMemoria);
  EXPECT_LT(linhas.BlocosNaMemoria(), total / limites.linhasPorBloco / 4);

  // Lidas de volta fora de ordem (rolar para cima e para baixo): as mesmas células.
  std::mt19937 gerador(7);
  for (int i = 0; i < 3000; ++i) {
    const std::size_t l = gerador() % total;
    const std::size_t c = gerador() % colunas;
    bool nulo = false;
    const std::string v = Esperado(l, c, nulo);
    const LinhasResultado::Celula lida = linhas.Ler(l, c);
    ASSERT_EQ(lida.nulo, nulo) << l << "," << c;
    ASSERT_EQ(std::string(lida.texto), v) << l << "," << c;
    ASSERT_LT(linhas.BytesNaMemoria(), 2 * limites.bytesNaMemoria);
  }
  // Fora do resultado: NULL, sem ler nada.
  EXPECT_TRUE(linhas.Ler(total, 0).nulo);
}

TEST(LinhasResultado, ValoresGrandesFechamOBloco)
{
  LimitesLinhas limites;
  limites.bytesPorBloco = 1000;
  limites.bytesNaMemoria = 4000;
  LinhasResultado linhas(1, limites);
  const std::string grande(900, 'g');
  for (int l = 0; l < 50; ++l) {
    linhas.Valor(false, grande + std::to_string(l));
    linhas.FimLinha();
  }
  EXPECT_LT(linhas.BytesNaMemoria(), 3 * 4000u);
  for (int l = 49; l >= 0; --l)
    EXPECT_EQ(std::string(linhas.Ler(static_cast<std::size_t>(l), 0).texto), grande + std::to_string(l));
}
