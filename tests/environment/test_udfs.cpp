// O instalador de UDFs com uma instalação de mentira (FIREBIRD aponta para uma pasta daqui) e a
// pasta de origem de verdade, ao lado do programa.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/porta_gravada.h"
#include "auxiliares/variavel_trocada.h"
#include "environment/nUtilCopiarUDFs.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"
#include "plataforma/utf.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Collects the entry names of one folder, sorted so they can be compared with the expected lists.
// The error code ends the loop, so a folder that does not exist gives an empty list. The
// "sem_pasta_destino" case relies on this.
std::vector<std::string> Nomes(const std::string& pasta)
{
  std::vector<std::string> nomes;
  std::error_code ec;
  for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
    nomes.push_back(it->path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

} // namespace

TEST(CopiarUDFs, CasosDaOrigemEDoDestino)
{
  // The source folder sits next to the test program and is named by the platform that
  // PlataformaUDFDoSistema reports. Each case creates it and removes it again, so a folder left by
  // an earlier run would mix its files into every case.
  const std::string origem = PastaDoPrograma() + "udf_" + PlataformaUDFDoSistema("");
  ASSERT_FALSE(fs::exists(origem)) << "sobra de outra execução: " << origem;
  // In "outra_caixa", a.dll is copied but velorim.dll is not, because VELORIM.DLL already exists
  // and names are compared without case. In "regra_velorim", velorim.dll is not copied because the
  // destination already holds FreeAdHocUDF.dll. In "sem_pasta_destino", each copy fails and gives
  // one message.
  struct Caso
  {
    const char* nome;
    std::vector<std::string> naOrigem;
    const char* pastaDestino; // "UDF", "udf" ou "" (nenhuma)
    std::vector<std::string> noDestino;
    bool raizComBarra;
    std::vector<std::string> esperadoNoDestino;
    // The number of messages the replaced AoMostrarMensagem handler must receive.
    int mensagens;
  } casos[] = {
      {"outra_caixa", {"velorim.dll", "a.dll"}, "UDF", {"VELORIM.DLL"}, false, {"VELORIM.DLL", "a.dll"}, 0},
      {"regra_velorim",
       {"velorim.dll", "b.dll"},
       "UDF",
       {"FreeAdHocUDF.dll"},
       true,
       {"FreeAdHocUDF.dll", "b.dll"},
       0},
      {"mesmos_nomes", {"x.dll", "y.dll"}, "udf", {"x.dll", "y.dll"}, false, {"x.dll", "y.dll"}, 0},
      {"pasta_minuscula", {"z.so"}, "udf", {}, false, {"z.so"}, 0},
      {"sem_pasta_destino", {"a.dll", "b.dll"}, "", {}, false, {}, 2},
  };
  std::vector<std::string> mensagens;
  // O evento substituível tem a vez: a porta não recebe nada.
  PortaGravada porta;
  // While this handler is set, every message goes to the local list. It is cleared after the loop
  // so that later tests use the port again.
  AoMostrarMensagem = [&](const std::string& m) { mensagens.push_back(m); };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria tmp;
    const std::string raiz = tmp / "fb 3";
    fs::create_directories(raiz);
    fs::create_directories(origem);
    for (const auto& n : c.naOrigem)
      GravarArquivo(origem + "/" + n, "novo " + n);
    // With no destination folder the path still points at raiz/udf. Nomes then finds nothing
    // there, and this is the "Para:" path the first message must show.
    const std::string destino = raiz + "/" + (*c.pastaDestino ? c.pastaDestino : "udf");
    if (*c.pastaDestino)
      fs::create_directories(destino);
    for (const auto& n : c.noDestino)
      GravarArquivo(destino + "/" + n, "antigo");
    // The trailing slash, set only in "regra_velorim", checks that a root ending in "/" still
    // leads to the same destination folder.
    const VariavelTrocada firebird("FIREBIRD", c.raizComBarra ? raiz + "/" : raiz);
    mensagens.clear();

    TnCopiarUDFs(porta).Executar();

    EXPECT_EQ(Nomes(destino), c.esperadoNoDestino);
    // Every file that was already in the destination must still hold "antigo", so a matching name,
    // even in another case, is never overwritten.
    for (const auto& n : c.noDestino)
      EXPECT_EQ(LerArquivoBinario(destino + "/" + n), "antigo") << n << " foi sobrescrito";
    // ASSERT rather than EXPECT, so that mensagens[0] below is never read when the count is wrong.
    ASSERT_EQ(static_cast<int>(mensagens.size()), c.mensagens);
    if (c.mensagens > 0) {
      // Only the a.dll message is checked. The system text for ENOENT, passed through
      // AparaFinalComPonto, is followed by the source and destination paths on lines joined with
      // CRLF.
      EXPECT_EQ(mensagens[0], "TnCopiarUDFs: " + AparaFinalComPonto(MensagemDoSistema(ENOENT)) +
                                  "\r\nDe: " + origem + "/a.dll\r\nPara: " + raiz + "/udf/a.dll");
    }
    // Removing the source folder lets the next case start with only its own files, and keeps the
    // ASSERT_FALSE above true on the next run.
    fs::remove_all(origem);
  }
  AoMostrarMensagem = nullptr;
  EXPECT_TRUE(porta.mensagens.empty());
}

// Runs the command-line program as a child process, twice with the same source. The first run has
// no destination folder and must exit with 1. The second run has an uppercase "UDF" folder and
// must exit with 0 and copy into it.
TEST(CopiarUDFs, PeloConsoleSaiComUmQuandoUmaCopiaFalha)
{
  const std::string cli = SALVABASE_CLI;
  // The source is looked for next to the CLI executable, so the path is cut after its last '/'.
  const std::string origem = cli.substr(0, cli.rfind('/') + 1) + "udf_" + PlataformaUDFDoSistema("");
  ASSERT_FALSE(fs::exists(origem)) << "sobra de outra execução: " << origem;
  fs::create_directories(origem);
  GravarArquivo(origem + "/a.dll", "a");
  PastaTemporaria tmp;
  const auto rodar = [&] { return RodarProcesso(cli, {"copiar-udfs"}, {{"FIREBIRD", tmp.caminho()}}); };
  const SaidaProcesso semPasta = rodar();
  fs::create_directories(tmp / "UDF");
  const SaidaProcesso comPasta = rodar();
  fs::remove_all(origem);

  EXPECT_EQ(semPasta.codigo, 1);
  EXPECT_EQ(semPasta.texto.rfind("TnCopiarUDFs: ", 0), 0u) << semPasta.texto;
  // With no folder present, the reported destination falls back to lowercase "udf".
  EXPECT_NE(semPasta.texto.find("\r\nPara: " + tmp / "udf/a.dll\r\n"), std::string::npos) << semPasta.texto;
  EXPECT_EQ(comPasta.codigo, 0) << comPasta.texto;
  EXPECT_EQ(comPasta.texto, "");
  // The copy lands in the "UDF" folder that was created, so an existing folder is found whatever
  // its case.
  EXPECT_EQ(LerArquivoBinario(tmp / "UDF/a.dll"), "a");
}
