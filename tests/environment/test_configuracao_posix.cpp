// Só no Linux: o firebird.conf do Debian é um link para /etc/firebird; a gravação troca o arquivo real,
// mantém o link, o modo e o dono; e os dados da máquina pela raiz do Firebird na variável FIREBIRD.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/variavel_trocada.h"
#include "environment/conselheiro.h"
#include "plataforma/maquina.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const HoraLocal kHora{2024, 1, 15, 9, 30, 12, 345};

} // namespace

TEST(ConfiguracaoPosix, LinkSeguidoGravadoNoArquivoRealComModoEDono)
{
  PastaTemporaria tmp;
  fs::create_directories(tmp / "etc");
  fs::create_directories(tmp / "raiz");
  const std::string real = tmp / "etc/firebird.conf";
  const std::string link = tmp / "raiz/firebird.conf";
  GravarArquivo(real, "# Debian\nLockMemSize = 1\n");
  ::chmod(real.c_str(), 0640);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(real.c_str(), 12345, 23456), 0);
  }
  fs::create_symlink("../etc/firebird.conf", link);

  Conselheiro c;
  EXPECT_NE(c.LerConfiguracaoAtual(link, false).rotulo.find("LockMemSize = 1"), std::string::npos);
  ASSERT_TRUE(c.CalcularConfiguracao({"16384", "80", '.', "8192", "20", false, {false, true}}).proposta);
  EXPECT_EQ(c.SalvarConfiguracoes(link, false, kHora), tmp / "etc/firebirdbk240115093012345.conf");

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../etc/firebird.conf");
  EXPECT_EQ(LerArquivoBinario(real).substr(0, 32), "# Debian\nLockMemSize = 3145728\nD");
  EXPECT_EQ(LerArquivoBinario(tmp / "etc/firebirdbk240115093012345.conf"), "# Debian\nLockMemSize = 1\n");
  EXPECT_FALSE(fs::exists(tmp / "raiz/firebirdbk240115093012345.conf"));
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
  }
  // Nenhum temporário sobrou na pasta do arquivo real.
  std::size_t entradas = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp / "etc"))
    ++entradas;
  EXPECT_EQ(entradas, 2u);
}

TEST(ConfiguracaoPosix, DadosDaMaquinaPelaRaizDoFirebird)
{
  // A memória que o núcleo lê é a que o /proc/meminfo mostra (MemTotal, em kB).
  std::ifstream meminfo("/proc/meminfo");
  std::string nome;
  unsigned long long kb = 0;
  meminfo >> nome >> kb;
  ASSERT_EQ(nome, "MemTotal:");
  EXPECT_EQ(MemoriaFisicaTotal(), kb * 1024);

  PastaTemporaria tmp;
  fs::create_directories(tmp / "fb/bin");
  GravarArquivo(tmp / "fb/bin/fb_inet_server", "x");
  for (const std::string& raiz : {tmp / "fb", tmp / "fb/"}) {
    SCOPED_TRACE(raiz);
    VariavelTrocada variavel("FIREBIRD", raiz);
    const DadosMaquina d = LerDadosMaquina();
    EXPECT_EQ(d.raiz, raiz);
    EXPECT_EQ(d.pasta, raiz);
    EXPECT_EQ(d.arquivoConf, tmp / "fb/firebird.conf");
    EXPECT_EQ(d.classic, MarcaClassic::Marcar);
  }
}
