// Interromper no meio de uma restauração no Windows: o job da ferramenta termina e a ação põe
// tudo de volta.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/interface_gravada.h"
#include "plataforma/processo.h"
#include "wizard/assistente.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

TEST(InterrupcaoWindows, ReconstrucaoInterrompidaDevolveTudo)
{
  PastaTemporaria tmp;
  const std::string banco = tmp / "base.fdb";
  GravarArquivo(banco, "dados DEMORA");
  GravarArquivo(tmp / "base.fbk", "backup do operador");
  InterfaceGravada ui;
  ui.campos.gdb = banco;
  ui.campos.gfix = GFIX_FALSO;
  ui.campos.gbak = GBAK_FALSO;
  // As ferramentas de teste não têm versão: a biblioteca cliente também não, e nada é alinhado.
  Assistente assistente(ui);

  bool interrompida = false;
  LimparInterrupcao();
  std::thread acao([&] {
    try {
      assistente.Reconstruir(BotaoReconstrucao::Reconstruir, "&Reconstruir ou restaurar");
    } catch (const ErroInterrompido&) {
      interrompida = true;
    }
  });
  const std::string incompleto = banco + ".salvabase-incompleto";
  for (int i = 0; i < 3000 && !ArquivoExiste(incompleto); ++i)
    Esperar(10);
  const bool restaurando = ArquivoExiste(incompleto);
  PedirInterrupcao();
  acao.join();
  LimparInterrupcao();

  EXPECT_TRUE(restaurando);
  EXPECT_TRUE(interrompida);
  EXPECT_EQ(LerArquivoBinario(banco), "dados DEMORA");
  EXPECT_EQ(LerArquivoBinario(tmp / "base.fbk"), "backup do operador");
  for (const char* f : {"base.fdb.salvabase-incompleto", "base_1.fbk", "baseVELHO.fdb", "base.fbk.log"})
    EXPECT_FALSE(ArquivoExiste(tmp / f)) << f;
}
