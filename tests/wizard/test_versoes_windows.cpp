// O alinhamento de versões com PE que têm recurso de versão de verdade.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/interface_gravada.h"
#include "plataforma/versao.h"
#include "wizard/assistente.h"

#include <gtest/gtest.h>

TEST(Windows, AlinhamentoDeVersoesComRecursosDeVersaoReais)
{
#ifndef PASTA_FIXTURES_VERSAO
  GTEST_SKIP() << "sem os PE de teste com recurso de versão";
#else
  const std::string fixtures = PASTA_FIXTURES_VERSAO;
  PastaTemporaria tmp;
  InterfaceGravada ui;
  ui.campos.gbak = tmp / "gbak.exe";
  ui.campos.gfix = tmp / "gfix.exe";
  CopiarArquivo(fixtures + "/com_versao.exe", ui.campos.gbak, false); // 3.0.11.33637
  CopiarArquivo(fixtures + "/com_versao.dll", ui.campos.gfix, false); // 65535.1.0.65534
  CopiarArquivo(fixtures + "/com_versao.exe", tmp / "gfix_3.0.11.33637.exe", false);
  // A biblioteca cliente é procurada e substituída na pasta do programa.
  const std::string biblioteca = PastaDoPrograma() + "fbclient.dll";
  ASSERT_FALSE(ArquivoExiste(biblioteca)) << "sobra de outra execução";
  CopiarArquivo(fixtures + "/com_versao.exe", PastaDoPrograma() + "fbclient_3.0.11.dll", false);

  Assistente assistente(ui);
  const bool alinhado = assistente.VerificarVersoes();
  const std::string versaoGfix = ObterVersaoArquivo(ui.campos.gfix, false);
  const std::string versaoBiblioteca = ObterVersaoArquivo("fbclient.dll", false);
  ApagarArquivo(biblioteca);
  ApagarArquivo(PastaDoPrograma() + "fbclient_3.0.11.dll");

  EXPECT_TRUE(alinhado);
  EXPECT_TRUE(ui.mensagens.empty()) << ui.mensagens.front().first;
  EXPECT_EQ(versaoGfix, "3.0.11.33637");
  EXPECT_EQ(versaoBiblioteca, "3.0.11.33637");
  // O gfix anterior ficou guardado com a sua versão; a biblioteca não existia, nada a guardar.
  EXPECT_EQ(ObterVersaoArquivo(tmp / "gfix_65535.1.0.65534.exe", false), "65535.1.0.65534");
  EXPECT_FALSE(ArquivoExiste(PastaDoPrograma() + "fbclient_.dll"));
#endif
}
