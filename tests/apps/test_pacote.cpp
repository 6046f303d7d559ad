// A instalação numa pasta de ensaio e o pacote do Debian, lidos de volta; os programas instalados
// rodam de lá sem gravar nada sob o prefixo.
#include "auxiliares/servidor_teste.h"
#include "plataforma/arquivos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

bool Contem(const std::string& texto, const std::string& trecho)
{
  return texto.find(trecho) != std::string::npos;
}

// Todos os arquivos sob a pasta, relativos a ela.
std::set<std::string> Arquivos(const std::string& pasta)
{
  // The recursive iterator also yields directories, so folder paths such as "usr/bin" are in the
  // set too.
  std::set<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(pasta))
    r.insert(fs::relative(e.path(), pasta).string());
  return r;
}

class Pacote : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Built with PastaTemporaria's operator/, which joins with the platform separator.
    raiz_ = tmp_ / "raiz";
    // DESTDIR redirects the /usr prefix into raiz_, so every installed path appears under raiz_
    // instead of the real system.
    const SaidaProcesso instalacao =
        RodarProcesso(CMAKE_EXECUTAVEL, {"--install", PASTA_BUILD, "--prefix", "/usr"}, {{"DESTDIR", raiz_}});
    // ASSERT in SetUp aborts the test body when the install fails.
    ASSERT_EQ(instalacao.codigo, 0) << instalacao.texto;
  }
  PastaTemporaria tmp_;
  std::string raiz_;
};

} // namespace

TEST_F(Pacote, InstalacaoPoeCadaArquivoNoSeuLugar)
{
  const std::set<std::string> arquivos = Arquivos(raiz_);
  // The expected layout puts configuration under etc/ at the root, not under usr/etc/.
  for (const char* esperado :
       {"usr/bin/salvabase", "usr/bin/salvabase-cli", "usr/bin/execomando", "usr/share/salvabase/udf_linux64",
        "etc/salvabase/salvabase-padroes.conf", "etc/salvabase/execomando.conf",
        "usr/share/applications/salvabase.desktop", "usr/share/applications/execomando.desktop",
        "usr/share/icons/hicolor/256x256/apps/salvabase.png",
        "usr/share/icons/hicolor/256x256/apps/execomando.png"})
    EXPECT_EQ(arquivos.count(esperado), 1u) << esperado;
  // Nada de teste nem de compilação vai junto.
  for (const auto& a : arquivos)
    EXPECT_FALSE(Contem(a, "teste") || Contem(a, "bench") || Contem(a, "criar-banco")) << a;

  // The skip comes after the layout checks, so their failures still count when the validator is
  // absent.
  const std::string validar = ProcurarNoPath("desktop-file-validate");
  if (validar.empty())
    GTEST_SKIP() << "sem desktop-file-validate (pacote desktop-file-utils)";
  for (const char* entrada : {"salvabase", "execomando"}) {
    const SaidaProcesso v =
        RodarProcesso(validar, {raiz_ + "/usr/share/applications/" + entrada + ".desktop"});
    EXPECT_EQ(v.codigo, 0) << v.texto;
    // The output is checked as well as the exit code, so a mention of "error" fails even with code
    // 0.
    EXPECT_FALSE(Contem(v.texto, "error")) << v.texto;
  }
}

TEST_F(Pacote, ProgramasInstaladosLeemDeShareEEtcENaoGravamNoPrefixo)
{
  EXIGIR_FERRAMENTAS_FIREBIRD();
  const std::string cli = raiz_ + "/usr/bin/salvabase-cli";
  const SaidaProcesso ajuda = RodarProcesso(cli, {"--help"});
  EXPECT_EQ(ajuda.codigo, 0);
  EXPECT_TRUE(Contem(ajuda.texto, "Uso: salvabase-cli ACAO LOCAL")) << ajuda.texto;

  // As UDFs vêm de share/salvabase/udf_linux64.
  GravarArquivo(raiz_ + "/usr/share/salvabase/udf_linux64/tessora_udf.so", "udf");
  // The Firebird folder sits outside raiz_ so copying UDFs into it does not change the prefix
  // snapshot.
  const std::string fb = tmp_ / "firebird";
  fs::create_directories(fb + "/UDF");
  // Taken after the planted UDF file is written, so that file is in both snapshots and only writes
  // by the programs show up.
  const std::set<std::string> antes = Arquivos(raiz_ + "/usr");

  const std::string banco = tmp_ / "base.fdb";
  CriarBancoTeste(banco, 100);
  // Any ISC_PASSWORD value is given, so verification does not depend on the configured password.
  const SaidaProcesso verificar = RodarProcesso(cli, {"verificar", banco}, {{"ISC_PASSWORD", "qualquer"}});
  EXPECT_EQ(verificar.codigo, 0) << verificar.texto;
  // FIREBIRD points the copy at fb, and the file must arrive in fb/UDF with the planted bytes.
  const SaidaProcesso udfs = RodarProcesso(cli, {"copiar-udfs"}, {{"FIREBIRD", fb}});
  EXPECT_EQ(udfs.codigo, 0) << udfs.texto;
  EXPECT_EQ(LerArquivoBinario(fb + "/UDF/tessora_udf.so"), "udf");
  // Compares only path names, so a program rewriting an existing file under the prefix would not
  // be caught.
  EXPECT_EQ(Arquivos(raiz_ + "/usr"), antes) << "um programa instalado gravou sob o prefixo";

  // A senha padrão vem de /etc/salvabase: sem ISC_PASSWORD e sem terminal, o conselheiro entra no
  // servidor com ela.
  if (!ServidorNoAr() || SenhaDoServidorDeTeste().empty())
    GTEST_SKIP() << "sem servidor Firebird em 127.0.0.1:3050 com a senha em ISC_PASSWORD";
  // Rewritten after the snapshot comparison, so this write under the prefix does not affect it.
  GravarArquivo(raiz_ + "/etc/salvabase/salvabase-padroes.conf", "senha=" + SenhaDoServidorDeTeste() + "\n");
  PastaTemporaria servida;
  const std::string remoto = CriarBancoServido(servida, "servido.fdb", 8192);
  // env -u removes ISC_PASSWORD from the child's environment, so the password can only come from
  // the configuration file.
  const SaidaProcesso conf =
      RodarProcesso("/usr/bin/env", {"-u", "ISC_PASSWORD", cli, "firebird-conf", "--usuarios", "10",
                                     "--servidor", "127.0.0.1", "--banco", remoto});
  EXPECT_EQ(conf.codigo, 0) << conf.texto;
  EXPECT_TRUE(Contem(conf.texto, "DefaultDbCachePages = ")) << conf.texto;
}

TEST_F(Pacote, PacoteDebianComArquivosEDependencias)
{
  const std::string dpkgDeb = ProcurarNoPath("dpkg-deb");
  if (dpkgDeb.empty())
    GTEST_SKIP() << "sem dpkg-deb";
  const std::string saida = tmp_ / "pacote";
  const SaidaProcesso cpack =
      RodarProcesso(CPACK_EXECUTAVEL,
                    {"-G", "DEB", "-B", saida, "--config", std::string(PASTA_BUILD) + "/CPackConfig.cmake"});
  ASSERT_EQ(cpack.codigo, 0) << cpack.texto;
  std::string deb;
  // If several .deb files exist, the last one the iterator yields is kept, and directory order is
  // unspecified.
  for (const auto& e : fs::directory_iterator(saida))
    if (e.path().extension() == ".deb")
      deb = e.path().string();
  ASSERT_FALSE(deb.empty()) << cpack.texto;

  // dpkg-deb -c lists paths with a leading "./", hence the prefix in the expected names.
  const std::string conteudo = RodarProcesso(dpkgDeb, {"-c", deb}).texto;
  for (const char* arquivo : {"./usr/bin/salvabase", "./usr/bin/salvabase-cli", "./usr/bin/execomando",
                              "./etc/salvabase/salvabase-padroes.conf", "./etc/salvabase/execomando.conf",
                              "./usr/share/applications/salvabase.desktop",
                              "./usr/share/icons/hicolor/256x256/apps/execomando.png"})
    EXPECT_TRUE(Contem(conteudo, arquivo)) << arquivo << "\n" << conteudo;

  const std::string depende = RodarProcesso(dpkgDeb, {"-f", deb, "Depends"}).texto;
  // Checks are substring matches, so "libqt6sql6" is also satisfied by "libqt6sql6-ibase".
  for (const char* pacote : {"firebird3.0-utils", "libfbclient2", "libqt6sql6-ibase", "qt6-translations-l10n",
                             "libqt6widgets6", "libqt6sql6"})
    EXPECT_TRUE(Contem(depende, pacote)) << pacote << " em " << depende;
  const SaidaProcesso conffiles = RodarProcesso(dpkgDeb, {"-I", deb, "conffiles"});
  EXPECT_TRUE(Contem(conffiles.texto, "/etc/salvabase/salvabase-padroes.conf")) << conffiles.texto;
}
