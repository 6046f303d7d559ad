// Alinhamento de versões com arquivos de versão conhecida: binários ELF com a marca de versão do
// Firebird ("LI-V... Firebird X.Y"), como os do Debian.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/interface_gravada.h"
#include "plataforma/instalacao.h"
#include "plataforma/versao.h"
#include "wizard/assistente.h"
#include "wizard/versoes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here for posix_spawn, which takes the environment explicitly.
extern char** environ;

namespace {

// Um "binário" com a versão dada, lido como os do Firebird no Linux.
std::string ComVersao(const std::string& versao, const std::string& marca = "")
{
  // Keeps the text before the second dot: "3.0.11.33637" gives "3.0". With fewer than two dots,
  // find returns npos and the whole string is kept.
  const std::string xy = versao.substr(0, versao.find('.', versao.find('.') + 1));
  // The length 16 is given because the ELF header has embedded zero bytes. marca lets two files
  // with the same version differ in content, so tests can tell which one ended up where.
  return std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                     16) +
         marca + std::string(64, '\0') + "LI-V" + versao + " Firebird " + xy + std::string(1, '\0');
}

void Criar(const std::string& caminho, const std::string& versao, const std::string& marca = "")
{
  GravarArquivo(caminho, ComVersao(versao, marca));
}

} // namespace

TEST(ProcurarArqVerAproximada, OrdemDePreferencia)
{
  struct
  {
    const char* nome;
    const char* desejada;
    std::vector<std::string> arquivos;
    // Empty means no file should be found.
    std::string esperado; // nome achado, ou vazio
  } casos[] = {
      {"exato_de_qualquer_prefixo_vence_curinga",
       "2.5.9.1",
       {"fbclient_2.dll", "fbclient_2.5.9.1-1.dll"},
       "fbclient_2.dll"},
      {"ordem_de_texto_nao_numerica",
       "2.5.11.1",
       {"fbclient_2.5.9.dll", "fbclient_2.5.10.dll"},
       "fbclient_2.5.9.dll"},
      {"prefixo_mais_longo_primeiro",
       "2.5.9.1",
       {"fbclient_2.5.dll", "fbclient_2.5.9.1.dll"},
       "fbclient_2.5.9.1.dll"},
      {"curinga_acha_build_maior",
       "2.5.9.1",
       {"fbclient_2.5.9.12.dll", "fbclient_3.0.dll"},
       "fbclient_2.5.9.12.dll"},
      {"curinga_acha_afastado", "2.5.9.1", {"fbclient_2.5.9.1-1.dll"}, "fbclient_2.5.9.1-1.dll"},
      {"curinga_do_prefixo_mais_longo_com_algum",
       "2.5.9.1",
       {"fbclient_2.5.0.dll", "fbclient_2.5.9.7.dll"},
       "fbclient_2.5.9.7.dll"},
      {"nada", "2.5.9.1", {"fbclient_3.dll", "gfix_2.5.9.1.exe"}, ""},
      {"versao_desejada_vazia", "", {"fbclient_.dll", "fbclient_2.dll"}, ""},
  };
  // Each case gets a fresh folder, so files from one case cannot be found in another.
  for (const auto& c : casos) {
    PastaTemporaria tmp;
    for (const auto& a : c.arquivos)
      GravarArquivo(tmp / a, "x");
    // By the cases above, an exact version from any prefix beats a wildcard match. Candidates are
    // ordered as text, so 2.5.9 comes before 2.5.10. Longer version prefixes are tried first.
    const std::string achado = ProcurarArqVerAproximada(c.desejada, tmp / "fbclient.dll");
    EXPECT_EQ(achado, c.esperado.empty() ? "" : tmp / c.esperado) << c.nome;
  }
}

TEST(RenomearArqVerAproximada, GuardaOAtualComSuaVersaoEPoeACopiaNoLugar)
{
  PastaTemporaria tmp;
  std::vector<std::string> mensagens;
  const auto mostrar = [&](const std::string& m) { mensagens.push_back(m); };
  Criar(tmp / "gfix", "2.5.9.1", "velho");
  Criar(tmp / "gfix_3.0.11.33637", "3.0.11.33637", "novo");
  RenomearArqVerAproximada(tmp / "gfix", tmp / "gfix_3.0.11.33637", mostrar);
  EXPECT_EQ(LerArquivoBinario(tmp / "gfix"), ComVersao("3.0.11.33637", "novo"));
  EXPECT_EQ(LerArquivoBinario(tmp / "gfix_2.5.9.1"), ComVersao("2.5.9.1", "velho"));

  // Um alvo sem versão vira nome_.ext antes de ser trocado.
  GravarArquivo(tmp / "ferramenta.exe", "sem versão");
  // A target with no readable version is kept as "ferramenta_.exe", the name with an empty version
  // before the extension.
  RenomearArqVerAproximada(tmp / "ferramenta.exe", tmp / "gfix_2.5.9.1", mostrar);
  EXPECT_EQ(LerArquivoBinario(tmp / "ferramenta_.exe"), "sem versão");
  EXPECT_TRUE(mensagens.empty());

  try {
    RenomearArqVerAproximada(tmp / "gfix", tmp / "nao-existe", mostrar);
    ADD_FAILURE() << "não levantou";
  } catch (const std::exception& e) {
    // A missing source raises an exception whose text names the function and the missing path.
    EXPECT_EQ(std::string(e.what()), "RenomearArqVerAproximada: Arquivo não existe: " + tmp / "nao-existe");
  }
}

TEST(RenomearArqVerAproximada, AlvoEmUsoSaiDoCaminhoParaONomeVersionadoLivre)
{
  // isql-fb serves as a real binary with a version that keeps running while it waits on standard
  // input.
  const std::string isql = ProcurarNoPath("isql-fb");
  if (isql.empty())
    GTEST_SKIP() << "sem isql-fb, o executável com versão que fica rodando";
  PastaTemporaria tmp;
  const std::string alvo = tmp / "gfix";
  CopiarArquivo(isql, alvo, false);
  const std::string versao = ObterVersaoArquivo(alvo, false);
  ASSERT_FALSE(versao.empty());
  Criar(tmp / "gfix_2.5.9.1", "2.5.9.1", "novo");

  // Um executável rodando não pode ser sobrescrito no Linux (ETXTBSY).
  int canal[2];
  ASSERT_EQ(::pipe(canal), 0);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // The child reads from the pipe's read end as stdin and does not keep the write end. Closing the
  // write end later lets isql-fb see end of input.
  posix_spawn_file_actions_adddup2(&acoes, canal[0], 0);
  posix_spawn_file_actions_addclose(&acoes, canal[1]);
  char* argv[] = {const_cast<char*>(alvo.c_str()), const_cast<char*>("-q"), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, alvo.c_str(), &acoes, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&acoes);
  ::close(canal[0]);

  std::vector<std::string> mensagens;
  // The rename runs while the target is executing, so it cannot simply overwrite the file.
  RenomearArqVerAproximada(alvo, tmp / "gfix_2.5.9.1", [&](const std::string& m) { mensagens.push_back(m); });
  ::close(canal[1]);
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);

  EXPECT_TRUE(mensagens.empty()) << mensagens.front();
  EXPECT_TRUE(LerArquivoBinario(alvo) == ComVersao("2.5.9.1", "novo")) << "a cópia não foi para o lugar";
  // A cópia versionada feita antes é apagada e o alvo preso vai para o nome dela.
  EXPECT_TRUE(LerArquivoBinario(tmp / ("gfix_" + versao)) == LerArquivoBinario(isql))
      << "o alvo não foi afastado";
}

// Fixture that skips when the system client library has no readable version, and points gfix and
// gbak at files in the temporary folder.
class VerificarVersoes : public ::testing::Test
{
protected:
  void SetUp() override
  {
    bibliotecaSistema_ = ObterVersaoArquivo(kBibliotecaCliente, false);
    if (bibliotecaSistema_.empty())
      GTEST_SKIP() << kBibliotecaCliente << " não está instalada (libfbclient2)";
    ui_.campos.gfix = tmp_ / "gfix";
    ui_.campos.gbak = tmp_ / "gbak";
  }
  PastaTemporaria tmp_;
  std::string bibliotecaSistema_;
  InterfaceGravada ui_;
  // Declared after ui_, so ui_ is already built when it is passed to the Assistente constructor.
  Assistente assistente_{ui_};
};

TEST_F(VerificarVersoes, FerramentasReaisDoDebianConcordamENadaETocado)
{
  const std::string gfix = ProcurarNoPath("gfix"), gbak = ProcurarNoPath("gbak");
  if (gfix.empty() || gbak.empty())
    GTEST_SKIP() << "sem gfix/gbak";
  ui_.campos.gfix = gfix;
  ui_.campos.gbak = gbak;
  EXPECT_TRUE(assistente_.VerificarVersoes());
  EXPECT_TRUE(ui_.mensagens.empty());
  EXPECT_EQ(ObterVersaoArquivo(gfix, false), ObterVersaoArquivo(gbak, false));
  // Real gfix, gbak and the client library must all report one version, and no versioned copy or
  // moved file may appear in either folder.
  EXPECT_EQ(ObterVersaoArquivo(gbak, false), bibliotecaSistema_);
  // Nenhuma cópia versionada nem afastamento: nada foi trocado.
  for (const auto& pasta : {PastaDoPrograma(), gfix.substr(0, gfix.rfind('/') + 1)})
    for (const auto& e : std::filesystem::directory_iterator(pasta)) {
      const std::string nome = e.path().filename().string();
      EXPECT_NE(nome.rfind("gfix_", 0), 0u) << nome;
      EXPECT_NE(nome.rfind("libfbclient.so_", 0), 0u) << nome;
    }
}

TEST_F(VerificarVersoes, GfixTrocadoPelaCopiaDaVersaoDoGbak)
{
  Criar(ui_.campos.gbak, bibliotecaSistema_);
  Criar(ui_.campos.gfix, "2.5.9.1", "velho");
  // gfix has the wrong version, but a copy named after the library's version exists. It is swapped
  // in and the old gfix is kept as gfix_2.5.9.1.
  Criar(tmp_ / ("gfix_" + bibliotecaSistema_), bibliotecaSistema_, "certo");
  EXPECT_TRUE(assistente_.VerificarVersoes());
  EXPECT_TRUE(ui_.mensagens.empty());
  EXPECT_EQ(LerArquivoBinario(ui_.campos.gfix), ComVersao(bibliotecaSistema_, "certo"));
  EXPECT_EQ(LerArquivoBinario(tmp_ / "gfix_2.5.9.1"), ComVersao("2.5.9.1", "velho"));
}

TEST_F(VerificarVersoes, CopiaDaMesmaVersaoDoAtualNaoCopiaNada)
{
  Criar(ui_.campos.gbak, bibliotecaSistema_);
  Criar(ui_.campos.gfix, "2.5.9.1", "atual");
  // Chamada pelo nome da versão do gbak, mas por dentro da mesma versão do gfix atual.
  Criar(tmp_ / ("gfix_" + bibliotecaSistema_), "2.5.9.1", "outra");
  EXPECT_TRUE(assistente_.VerificarVersoes());
  EXPECT_EQ(LerArquivoBinario(ui_.campos.gfix), ComVersao("2.5.9.1", "atual"));
  EXPECT_FALSE(ArquivoExiste(tmp_ / "gfix_2.5.9.1"));
}

TEST_F(VerificarVersoes, SemCopiasDoisAvisosEFalso)
{
  Criar(ui_.campos.gbak, "9.9.9.9");
  Criar(ui_.campos.gfix, "2.5.9.1");
  EXPECT_FALSE(assistente_.VerificarVersoes());
  const std::string fim = " e esperava-se 9.9.9.9 que é a versão do arquivo " + ui_.campos.gbak +
                          ".\r\n\r\nFavor copiar a versão correta para o diretório do aplicativo.";
  ASSERT_EQ(ui_.mensagens.size(), 2u);
  EXPECT_EQ(ui_.mensagens[0].first, "A versão do arquivo " + ui_.campos.gfix + " é 2.5.9.1\r\n" + fim);
  EXPECT_EQ(ui_.mensagens[1].first, std::string("A versão do arquivo ") + kBibliotecaCliente + " é " +
                                        bibliotecaSistema_ + "\r\n" + fim);
  EXPECT_EQ(ui_.mensagens[0].second, Icone::Aviso);
  EXPECT_EQ(ui_.mensagens[1].second, Icone::Aviso);
}
