// salvabase-cli firebird-conf --banco: o tamanho de página perguntado ao servidor de verdade.
#include "auxiliares/servidor_teste.h"

#include <gtest/gtest.h>

// This test needs the test server and is skipped otherwise. The database is created with
// 16384-byte pages and no --page-size is passed, so the proposal can only use the size read from
// the server.
TEST(FirebirdConfCliServidor, TamanhoDePaginaDoServidor)
{
  EXIGIR_SERVIDOR_FIREBIRD();
  PastaTemporaria tmp;
  const std::string banco = CriarBancoServido(tmp, "base.fdb", 16384);
  const std::vector<std::string> entradas{"firebird-conf",
                                          "--arquivo",
                                          tmp / "nao.conf",
                                          "--memoria",
                                          "8192",
                                          "--perc",
                                          "50",
                                          "--cpus",
                                          "1",
                                          "--usuarios",
                                          "10",
                                          "--servidor",
                                          "127.0.0.1",
                                          "--porta",
                                          "3050",
                                          "--banco",
                                          banco};
  // The right password comes from the environment that the test command set up.
  const SaidaProcesso s =
      RodarProcesso(SALVABASE_CLI, entradas, {{"ISC_PASSWORD", SenhaDoServidorDeTeste()}});
  EXPECT_EQ(s.codigo, 0) << s.texto;
  // The server line shows the address as host/port:path, followed by a version that starts with
  // LI-V.
  EXPECT_NE(s.texto.find("Servidor: 127.0.0.1/3050:" + banco + "\r\n  Versão: LI-V"), std::string::npos)
      << s.texto;
  EXPECT_NE(s.texto.find("\r\n  Tamanho página: 16384\r\n"), std::string::npos) << s.texto;
  // The 29127 cache pages follow from the 16384 read from the server together with 8192 MB at 50%.
  EXPECT_NE(s.texto.find("DefaultDbCachePages = 29127\r\n"), std::string::npos) << s.texto;

  // Uma senha errada: o texto do Firebird, e sem tamanho de página não há proposta.
  const SaidaProcesso errada = RodarProcesso(SALVABASE_CLI, entradas, {{"ISC_PASSWORD", "errada"}});
  // Without a page size there is no proposal, so the exit code is 1. The Firebird text appears
  // indented by two spaces.
  EXPECT_EQ(errada.codigo, 1) << errada.texto;
  EXPECT_NE(errada.texto.find("  Your user name and password are not defined."), std::string::npos)
      << errada.texto;
  EXPECT_NE(errada.texto.find("Sem proposta: falta o tamanho de página: o servidor não respondeu."),
            std::string::npos)
      << errada.texto;
}
