// ApagarComEspera num arquivo preso por outro processo, como o Windows os prende.
#include "auxiliares/arquivos_teste.h"
#include "plataforma/erros.h"
#include "plataforma/largo_win.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

TEST(Windows, ApagarComEsperaEsperaOArquivoFicarLivre)
{
  PastaTemporaria tmp;
  const std::string alvo = tmp / "preso.fbk";
  GravarArquivo(alvo, "conteudo");
  // Aberto sem FILE_SHARE_DELETE, como o gbak segura o backup que escreve.
  HANDLE h =
      CreateFileW(Largo(alvo).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  try {
    ApagarComEspera(alvo);
    ADD_FAILURE() << "apagou um arquivo preso";
  } catch (const ErroSistema& e) {
    EXPECT_EQ(e.codigo(), ERROR_SHARING_VIOLATION);
  }
  EXPECT_TRUE(ArquivoExiste(alvo));

  // Solto depois de 250 ms: uma das tentativas seguintes consegue.
  std::thread soltar([h] {
    Sleep(250);
    CloseHandle(h);
  });
  EXPECT_NO_THROW(ApagarComEspera(alvo));
  soltar.join();
  EXPECT_FALSE(ArquivoExiste(alvo));
}
