// A linha de progresso: passo, tempos, a última linha do log que cresce e o tamanho gravado.
#include "auxiliares/arquivos_teste.h"
#include "wizard/progresso.h"

#include <gtest/gtest.h>

#include <fstream>

using std::chrono::seconds;

TEST(Progresso, PedacosDaLinhaComUmLogQueCresce)
{
  PastaTemporaria tmp;
  PassoEmCurso passo;
  passo.numero = 2;
  passo.total = 3;
  passo.ferramenta = "gbak";
  passo.log = tmp / "x.fbk.log";
  passo.arquivo = tmp / "x.fbk";
  const Relogio::time_point inicio = passo.inicioAcao;
  const auto ferramenta = inicio + seconds(42);
  const auto agora = inicio + seconds(83);

  // Nada escrito ainda: só o passo e os tempos (a saída da ferramenta, se houver).
  EXPECT_EQ(TextoProgresso(passo, ferramenta, agora, ""), "passo 2 de 3 — 01:23, gbak 00:41");
  EXPECT_EQ(TextoProgresso(passo, ferramenta, agora, "saida"), "passo 2 de 3 — 01:23, gbak 00:41 — saida");

  std::ofstream log(passo.log, std::ios::binary);
  std::ofstream arquivo(passo.arquivo, std::ios::binary);
  const struct
  {
    const char* linhas;
    std::size_t bytes;
    const char* esperado;
  } casos[] = {
      {"gbak:readied database for backup\r\n", 0, " — gbak:readied database for backup — 0 KB"},
      {"gbak:writing data for table T\n", 3 * 1024, " — gbak:writing data for table T — 3 KB"},
      {"gbak:   4990 records written\n\n", 5u << 20, " — gbak:   4990 records written — 5,0 MB"},
      // Uma linha pela metade já aparece: o log cresce aos pedaços.
      {"gbak:writing ind", 1536u << 10, " — gbak:writing ind — 6,5 MB"},
  };
  for (const auto& c : casos) {
    log << c.linhas << std::flush;
    arquivo << std::string(c.bytes, 'x') << std::flush;
    EXPECT_EQ(TextoProgresso(passo, ferramenta, agora, "ignorada"),
              std::string("passo 2 de 3 — 01:23, gbak 00:41") + c.esperado);
  }

  passo.tentativa = 2;
  passo.numero = 0;
  passo.log.clear();
  passo.arquivo.clear();
  EXPECT_EQ(TextoProgresso(passo, ferramenta, agora, "última"), "01:23, gbak 00:41 — última");
}

TEST(Progresso, UltimaLinha)
{
  EXPECT_EQ(UltimaLinhaDe(""), "");
  EXPECT_EQ(UltimaLinhaDe("\r\n\n"), "");
  EXPECT_EQ(UltimaLinhaDe("a\r\n  b  \r\n\r\n"), "b");
  EXPECT_EQ(UltimaLinhaDe("12%\r50%"), "50%");
  PastaTemporaria tmp;
  EXPECT_EQ(UltimaLinhaDoArquivo(tmp / "nao-existe"), "");
  // Só o fim do arquivo é lido; uma linha antiga do começo não volta.
  GravarArquivo(tmp / "grande.log", "primeira\n" + std::string(10000, 'x') + "\nfim\n");
  EXPECT_EQ(UltimaLinhaDoArquivo(tmp / "grande.log"), "fim");
}
