// A varredura com FindFirstFileW e o instalador de UDFs pela raiz do registro.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/porta_gravada.h"
#include "auxiliares/registro_windows.h"
#include "environment/U_Funcoes.h"
#include "environment/nUtilCopiarUDFs.h"
#include "plataforma/instalacao.h"
#include "plataforma/largo_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

// The expected lists show what the scan keeps. Files under "sub" are included, the "temp"
// subfolder is left out, leia.txt does not match "*.dll", and "ação.DLL" matches although its
// extension is uppercase. Its UTF-8 name comes back intact.
TEST(Windows, VarreduraComFindFirstFileW)
{
  PastaTemporaria tmp;
  namespace fs = std::filesystem;
  fs::create_directories(fs::u8path(tmp / "udf\\temp"));
  fs::create_directories(fs::u8path(tmp / "udf\\sub"));
  // The size of 1234 bytes is what the valor field of the matching entry must report.
  GravarArquivo(tmp / "udf\\velorim.dll", std::string(1234, 'x'));
  GravarArquivo(tmp / "udf\\ação.DLL", "ab");
  GravarArquivo(tmp / "udf\\leia.txt", "");
  GravarArquivo(tmp / "udf\\temp\\t.dll", "t");
  GravarArquivo(tmp / "udf\\sub\\s.dll", "s");

  ListaComValor arquivos, pastas;
  ListarArquivos(tmp / "udf", "*.dll", "\\temp\\", &arquivos, &pastas, true, nullptr, nullptr, false);
  std::vector<std::string> nomes;
  for (const auto& i : arquivos)
    nomes.push_back(i.texto);
  std::vector<std::string> esperados{tmp / "udf\\sub\\s.dll", tmp / "udf\\ação.DLL",
                                     tmp / "udf\\velorim.dll"};
  // Both lists are sorted because the order in which FindFirstFileW returns entries is not fixed.
  std::sort(nomes.begin(), nomes.end());
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(nomes, esperados);
  for (const auto& i : arquivos) {
    if (i.texto == tmp / "udf\\velorim.dll") {
      EXPECT_EQ(i.valor, 1234u);
    }
  }
  // Only "sub" is reported as a folder. The excluded "temp" folder does not appear.
  ASSERT_EQ(pastas.size(), 1u);
  EXPECT_EQ(pastas[0].texto, tmp / "udf\\sub");
}

TEST(Windows, CopiarUDFsPelaRaizDoRegistro)
{
  // PlataformaUDFDoSistema picks "win32" for a root under "Program Files (x86)" and "win64" for
  // the other root. The test expects a 64-bit system, so the source folder is "udf_win64".
  EXPECT_TRUE(EhWindows64());
  EXPECT_EQ(PlataformaUDFDoSistema("C:\\Program Files\\Firebird\\Firebird_3_0\\"), "win64");
  EXPECT_EQ(PlataformaUDFDoSistema("C:\\Program Files (x86)\\Firebird\\Firebird_3_0\\"), "win32");

  PastaTemporaria tmp;
  const std::string origem = PastaDoPrograma() + "udf_win64";
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::u8path(origem))) << "sobra: " << origem;
  std::filesystem::create_directories(std::filesystem::u8path(origem));
  GravarArquivo(origem + "\\velorim.dll", "v");
  GravarArquivo(origem + "\\ação.dll", "a");
  std::filesystem::create_directories(std::filesystem::u8path(tmp / "udf"));
  // Because this file is already present, velorim.dll must not be copied. The check is made
  // without case, since the name here is lowercase with an uppercase extension.
  GravarArquivo(tmp / "udf\\freeadhocudf.DLL", "f");
  std::vector<std::string> mensagens;
  // O evento substituível tem a vez: a porta não recebe nada.
  PortaGravada porta;
  AoMostrarMensagem = [&](const std::string& m) { mensagens.push_back(m); };

  // Sem Firebird registrado: nada é feito, e nada é dito.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_64KEY, 0);
  // Both registry views are deleted so that no Firebird instance is registered in either. The run
  // that follows must copy nothing and show nothing.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_32KEY, 0);
  TnCopiarUDFs(porta).Executar();
  EXPECT_FALSE(ArquivoExiste(tmp / "udf\\ação.dll"));

  // Raiz sem a barra no fim: o destino é raiz\udf\.
  GravarInstancia(KEY_WOW64_64KEY, Largo(tmp.caminho()).c_str());
  TnCopiarUDFs(porta).Executar();
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_64KEY, 0);
  AoMostrarMensagem = nullptr;
  EXPECT_TRUE(porta.mensagens.empty());
  std::filesystem::remove_all(std::filesystem::u8path(origem));

  // front() is streamed only when the check fails, and that happens only when the list is not
  // empty.
  EXPECT_TRUE(mensagens.empty()) << mensagens.front();
  EXPECT_EQ(LerArquivoBinario(tmp / "udf\\ação.dll"), "a");
  // The failure text says the other UDF file is already there, which is the reason velorim.dll
  // must be missing.
  EXPECT_FALSE(ArquivoExiste(tmp / "udf\\velorim.dll")) << "a FreeAdHocUDF já está lá";
}
