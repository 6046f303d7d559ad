/*
 * Checks the pure functions that derive file names from a database location and the command lines
 * built for gfix and gbak. Locations may use Windows or POSIX separators and a "server:" prefix.
 * Command lines carry the real arguments, a display form with the password masked, and the
 * password passed only through the environment.
 */
#include "wizard/linha_comando.h"
#include "wizard/local_banco.h"
#include "wizard/nomes_arquivos.h"

#include <gtest/gtest.h>

// The extension is taken only from the last path component and keeps its case. A dot in a folder
// ("dados.old", "d.b") does not count. MudarExtensao replaces an existing extension or appends the
// suffix when there is none. An empty location yields just the suffix.
TEST(LocalBanco, ExtensaoEMudancaDeExtensao)
{
  struct
  {
    const char* local;
    const char* extensao;
    const char* sufixo;
    const char* mudado;
  } casos[] = {
      {"C:\\dados\\tessora.fdb", ".fdb", "NOVO.fdb", "C:\\dados\\tessoraNOVO.fdb"},
      {"C:\\dados\\tessora", "", ".gbk", "C:\\dados\\tessora.gbk"},
      {"C:\\dados.old\\tessora", "", ".gbk", "C:\\dados.old\\tessora.gbk"},
      {"/dados.old/tessora", "", ".gbk", "/dados.old/tessora.gbk"},
      {"servidor:tessora", "", ".fbk", "servidor:tessora.fbk"},
      {"/dados/x.tar.FDB", ".FDB", ".fbk", "/dados/x.tar.fbk"},
      {"", "", ".gbk", ".gbk"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ExtensaoLocal(c.local), c.extensao) << c.local;
    EXPECT_EQ(MudarExtensao(c.local, c.sufixo), c.mudado) << c.local;
  }
  // Only the final extension counts, compared without case. ".fbk.log" is therefore not a backup.
  EXPECT_TRUE(EhBackup("/x/a.FbK"));
  EXPECT_TRUE(EhBackup("a.gbk"));
  EXPECT_FALSE(EhBackup("a.fbk.log"));
  EXPECT_FALSE(EhBackup("a.fdb"));
}

TEST(LocalBanco, ExtrairNomeArquivoBanco)
{
  EXPECT_EQ(ExtrairNomeArquivoBanco("C:\\dados\\tessora.gbk"), "tessora.gbk");
  // The "servidor:" prefix is dropped together with the folders, because the last separator
  // decides where the name starts.
  EXPECT_EQ(ExtrairNomeArquivoBanco("servidor:C:\\dados\\tessora.gbk"), "tessora.gbk");
  EXPECT_EQ(ExtrairNomeArquivoBanco("servidor/3050:/dados/tessora.gbk"), "tessora.gbk");
  // Qualquer "/" faz de "/" o único separador.
  EXPECT_EQ(ExtrairNomeArquivoBanco("servidor/3050:C:\\dados\\tessora.gbk"), "3050:C:\\dados\\tessora.gbk");
  EXPECT_EQ(ExtrairNomeArquivoBanco("tessora.gbk"), "tessora.gbk");
}

TEST(LocalBanco, ArquivosDaRecuperacao)
{
  struct
  {
    const char* gdb;
    const char* backup;
    const char* novo;
    const char* semIndices;
  } casos[] = {
      {"C:\\dados\\tessora.fdb", "C:\\dados\\tessora.fbk", "C:\\dados\\tessoraNOVO.fdb",
       "C:\\dados\\tessoraNOVOSemIndices_nao_utilizar.fdb"},
      {"C:\\dados\\tessora.gdb", "C:\\dados\\tessora.gbk", "C:\\dados\\tessoraNOVO.gdb",
       "C:\\dados\\tessoraNOVOSemIndices_nao_utilizar.gdb"},
      {"C:\\dados\\tessora", "C:\\dados\\tessora.gbk", "C:\\dados\\tessoraNOVO.gdb",
       "C:\\dados\\tessoraNOVOSemIndices_nao_utilizar.gdb"},
      {"C:\\DADOS\\TESSORA.FDB", "C:\\DADOS\\TESSORA.fbk", "C:\\DADOS\\TESSORANOVO.fdb",
       "C:\\DADOS\\TESSORANOVOSemIndices_nao_utilizar.fdb"},
      {"/srv/d.b/base", "/srv/d.b/base.gbk", "/srv/d.b/baseNOVO.gdb",
       "/srv/d.b/baseNOVOSemIndices_nao_utilizar.gdb"},
  };
  for (const auto& c : casos) {
    // The backup extension follows the database: .fdb gives .fbk, while .gdb or no extension gives
    // .gbk. It is always lowercase, so TESSORA.FDB gives TESSORA.fbk. NOVO and
    // NOVOSemIndices_nao_utilizar go before the extension, which defaults to .gdb when the
    // location has none.
    EXPECT_EQ(NomeBackupRecuperacao(c.gdb), c.backup);
    EXPECT_EQ(NomeBancoNovo(c.gdb), c.novo);
    EXPECT_EQ(NomeBancoSemIndices(c.gdb), c.semIndices);
  }
}

TEST(LinhaComando, ChavesDeCadaFerramentaESenhaSoNoAmbiente)
{
  const Conta conta{"SYSDBA", "s3nha secreta"};
  struct
  {
    LinhaComando linha;
    std::vector<std::string> argumentos;
    std::string exibida;
  } casos[] = {
      {LinhaGfixValidar("gfix", "/d/x.fdb", conta),
       {"-v", "-full", "/d/x.fdb", "-user", "SYSDBA"},
       "gfix -v -full /d/x.fdb -user SYSDBA -password ******"},
      {LinhaGfixReparar("gfix", "/d/x.fdb", conta),
       {"-mend", "-full", "-ignore", "/d/x.fdb", "-user", "SYSDBA"},
       "gfix -mend -full -ignore /d/x.fdb -user SYSDBA -password ******"},
      {LinhaGbakBackup("gbak", {"-ignore", "-garbage"}, "/d/x.fdb", "/d/x.fbk", conta),
       {"-backup", "-ignore", "-garbage", "/d/x.fdb", "/d/x.fbk", "-USER", "SYSDBA", "-v", "-y",
        "/d/x.fbk.log"},
       "gbak -backup -ignore -garbage /d/x.fdb /d/x.fbk -USER SYSDBA -PAS ****** -v -y /d/x.fbk.log"},
      {LinhaGbakRestaurar("gbak", false, "/d/x.fbk", "/d/xNOVO.fdb", conta, {"-PAGE_SIZE", "16384"}),
       {"-c", "/d/x.fbk", "/d/xNOVO.fdb", "-USER", "SYSDBA", "-PAGE_SIZE", "16384", "-v", "-y",
        "/d/xNOVO.fdb.log"},
       "gbak -c /d/x.fbk /d/xNOVO.fdb -USER SYSDBA -PAS ****** -PAGE_SIZE 16384 -v -y /d/xNOVO.fdb.log"},
      {LinhaGbakRestaurar("gbak", true, "x.fbk", "-n.fdb", conta, {}),
       {"-c", "-I", "x.fbk", "./-n.fdb", "-USER", "SYSDBA", "-v", "-y", "./-n.fdb.log"},
       "gbak -c -I x.fbk ./-n.fdb -USER SYSDBA -PAS ****** -v -y ./-n.fdb.log"},
  };
  // The argument list never holds the password. Only Exibir shows a masked placeholder at the
  // place of the switch ("-password" for gfix, "-PAS" for gbak). Opcoes supplies the password as
  // the single ISC_PASSWORD variable.
  for (const auto& c : casos) {
    EXPECT_EQ(c.linha.argumentos, c.argumentos) << c.exibida;
    EXPECT_EQ(c.linha.Exibir(), c.exibida);
    const auto amb = c.linha.Opcoes().ambiente;
    ASSERT_EQ(amb.size(), 1u);
    EXPECT_EQ(amb[0].nome, "ISC_PASSWORD");
    EXPECT_EQ(amb[0].valor, "s3nha secreta");
  }
}
