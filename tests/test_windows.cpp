// O que só o Windows tem: registro, compartilhamento de arquivos, FindFirstFileW e o console
// com ferramentas de teste no lugar do gfix e do gbak.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/interface_gravada.h"
#include "environment/U_Funcoes.h"
#include "environment/nUtilCopiarUDFs.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"
#include "plataforma/largo_win.h"
#include "plataforma/processo.h"
#include "plataforma/versao.h"
#include "wizard/assistente.h"
#include "wizard/executor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <thread>

namespace {

// Registry path written and deleted by these tests in both WOW64 views.
const wchar_t* const kChave = L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances";

// Grava (ou apaga, com valor nulo) DefaultInstance numa visão do registro.
void GravarInstancia(REGSAM visao, const wchar_t* valor, DWORD tipo = REG_SZ)
{
  HKEY chave = nullptr;
  // A failing ASSERT here returns only from this helper, not from the calling test.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kChave, 0, nullptr, 0, KEY_ALL_ACCESS | visao, nullptr,
                            &chave, nullptr),
            ERROR_SUCCESS);
  if (valor == nullptr) {
    RegDeleteValueW(chave, L"DefaultInstance");
  } else if (tipo == REG_DWORD) {
    const DWORD numero = 3050;
    RegSetValueExW(chave, L"DefaultInstance", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&numero),
                   sizeof numero);
  } else {
    // The byte count includes the terminating null. For example, L"C:\\X" has 4 characters, which
    // gives 5 × 2 = 10 bytes.
    RegSetValueExW(chave, L"DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(valor),
                   static_cast<DWORD>((wcslen(valor) + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(chave);
}

using Saida = SaidaProcesso;

Saida Rodar(const std::string& programa, const std::vector<std::string>& args,
            const std::vector<VariavelAmbiente>& ambiente)
{
  // Thin alias over RodarProcesso. The tests read its result's codigo (exit code) and texto
  // (captured output).
  return RodarProcesso(programa, args, ambiente);
}

} // namespace

TEST(Windows, RegistroVisao64GanhaEVazioCaiNa32)
{
  struct
  {
    const char* nome;
    const wchar_t* v64;
    const wchar_t* v32;
    DWORD tipo64;
    std::string esperado;
  } casos[] = {
      {"so_64", L"C:\\Firebird_64\\", L"C:\\Firebird_32\\", REG_SZ, "C:\\Firebird_64\\"},
      {"64_vazio", L"", L"C:\\Firebird 3 \u00e7\\", REG_SZ, "C:\\Firebird 3 \xC3\xA7\\"},
      {"64_ausente", nullptr, L"C:\\Firebird_32", REG_SZ, "C:\\Firebird_32"},
      {"64_numero", L"", L"C:\\Firebird_32", REG_DWORD, ""},
      {"nenhum", nullptr, nullptr, REG_SZ, ""},
  };
  // Both views are rewritten on every pass, so the order of the cases does not matter.
  for (const auto& c : casos) {
    GravarInstancia(KEY_WOW64_64KEY, c.v64, c.tipo64);
    GravarInstancia(KEY_WOW64_32KEY, c.v32);
    EXPECT_EQ(ObterDiretorioFirebird(), c.esperado) << c.nome;
  }
  // With the key gone from both views, the lookup must give an empty string rather than fail.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChave, KEY_WOW64_64KEY, 0);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChave, KEY_WOW64_32KEY, 0);
  EXPECT_EQ(ObterDiretorioFirebird(), "");
}

TEST(Windows, ApagarComEsperaEsperaOArquivoFicarLivre)
{
  PastaTemporaria tmp;
  const std::string alvo = tmp / "preso.fbk";
  GravarArquivo(alvo, "conteudo");
  // Aberto sem FILE_SHARE_DELETE, como o gbak segura o backup que escreve.
  HANDLE h =
      CreateFileW(Largo(alvo).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // While the handle stays open, ApagarComEspera must give up and throw ErroSistema carrying
  // ERROR_SHARING_VIOLATION, and the file must survive.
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
  // The join comes before the existence check, so the handle is surely closed and the thread does
  // not outlive the lambda's captured handle.
  soltar.join();
  EXPECT_FALSE(ArquivoExiste(alvo));
}

TEST(Windows, VarreduraComFindFirstFileW)
{
  PastaTemporaria tmp;
  namespace fs = std::filesystem;
  fs::create_directories(fs::u8path(tmp / "udf\\temp"));
  fs::create_directories(fs::u8path(tmp / "udf\\sub"));
  GravarArquivo(tmp / "udf\\velorim.dll", std::string(1234, 'x'));
  GravarArquivo(tmp / "udf\\ação.DLL", "ab");
  GravarArquivo(tmp / "udf\\leia.txt", "");
  GravarArquivo(tmp / "udf\\temp\\t.dll", "t");
  GravarArquivo(tmp / "udf\\sub\\s.dll", "s");

  ListaComValor arquivos, pastas;
  // The expectations show what the call must do. The "*.dll" pattern also matches ação.DLL in
  // uppercase, leia.txt is left out, s.dll is found in the sub folder, and the whole temp folder
  // is skipped by the "\\temp\\" filter.
  ListarArquivos(tmp / "udf", "*.dll", "\\temp\\", &arquivos, &pastas, true, nullptr, nullptr, false);
  std::vector<std::string> nomes;
  for (const auto& i : arquivos)
    nomes.push_back(i.texto);
  std::vector<std::string> esperados{tmp / "udf\\sub\\s.dll", tmp / "udf\\ação.DLL",
                                     tmp / "udf\\velorim.dll"};
  // Both lists are sorted because FindFirstFileW gives no fixed enumeration order.
  std::sort(nomes.begin(), nomes.end());
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(nomes, esperados);
  for (const auto& i : arquivos) {
    if (i.texto == tmp / "udf\\velorim.dll") {
      // valor carries the file size in bytes, 1234 here.
      EXPECT_EQ(i.valor, 1234u);
    }
  }
  // Only the sub folder is reported. The excluded temp folder does not appear among the folders
  // either.
  ASSERT_EQ(pastas.size(), 1u);
  EXPECT_EQ(pastas[0].texto, tmp / "udf\\sub");
}

class ConsoleWindows : public ::testing::Test
{
protected:
  // The database folder name contains a space and non-ASCII letters to exercise quoting and UTF-8
  // paths. FALSA_REGISTRO tells the fake tools where to log their calls.
  void SetUp() override
  {
    pasta_ = tmp_ / "dados ação";
    std::filesystem::create_directory(std::filesystem::u8path(pasta_));
    banco_ = pasta_ + "\\base.fdb";
    registro_ = tmp_ / "chamadas.log";
    ambiente_ = {{"ISC_PASSWORD", "senha ç secreta"}, {"FALSA_REGISTRO", registro_}};
  }
  Saida Cli(std::vector<std::string> args)
  {
    // The fake gfix and gbak are appended after the caller's arguments, so every run uses them
    // instead of real tools.
    args.insert(args.end(), {"--gfix", GFIX_FALSO, "--gbak", GBAK_FALSO});
    return Rodar(SALVABASE_CLI, args, ambiente_);
  }
  PastaTemporaria tmp_;
  std::string pasta_, banco_, registro_;
  std::vector<VariavelAmbiente> ambiente_;
};

TEST_F(ConsoleWindows, VerificarERecuperarDePontaAPonta)
{
  // The file content drives the fake tools. "LIMPO" is reported clean with exit 0, and
  // "DANIFICADO" produces validation errors with exit 1.
  GravarArquivo(banco_, "dados LIMPO");
  const Saida limpa = Cli({"verificar", banco_});
  EXPECT_EQ(limpa.codigo, 0) << limpa.texto;
  // The transcript uses CRLF line ends and shows the password as ******, not its real value.
  EXPECT_EQ(limpa.texto,
            std::string(GFIX_FALSO) + " -v -full " + banco_ +
                " -user SYSDBA -password ******\r\nNenhum erro detectado na base. Caso responda que "
                "há erro, o sistema realizará um backup e restauração.\r\n");

  GravarArquivo(banco_, "dados DANIFICADO");
  const Saida danificada = Cli({"verificar", banco_});
  EXPECT_EQ(danificada.codigo, 1);
  EXPECT_NE(danificada.texto.find("Prossiga a recuperação!\r\n\r\nSummary of validation errors"),
            std::string::npos)
      << danificada.texto;

  const Saida recuperada = Cli({"recuperar", banco_, "--page-size", "16384"});
  EXPECT_EQ(recuperada.codigo, 0) << recuperada.texto;
  const std::string novo = pasta_ + "\\baseNOVO.fdb";
  const std::string fbk = pasta_ + "\\base.fbk";
  // Expected sequence: gfix -mend, then a gbak backup to base.fbk, then a restore into
  // baseNOVO.fdb with the requested page size, each with its own .log file. The final line is
  // printed twice.
  const std::string esperado =
      "Aguarde... tentanto recuperar.\r\n"
      "Gfix. Aguarde...\r\n" +
      std::string(GFIX_FALSO) + " -mend -full -ignore " + banco_ + " -user SYSDBA -password ******\r\n" +
      "Gbak backup tentativa(1). Aguarde...\r\n" + GBAK_FALSO + " -backup -ignore " + banco_ + " " + fbk +
      " -USER SYSDBA -PAS ****** -v -y " + fbk + ".log\r\n" + "Gbak restaurar tentativa(1). Aguarde...\r\n" +
      GBAK_FALSO + " -c " + fbk + " " + novo + " -USER SYSDBA -PAS ****** -PAGE_SIZE 16384 -v -y " + novo +
      ".log\r\n\r\nBanco de dados restaurado em: " + novo + "\r\nBanco de dados restaurado em: " + novo +
      "\r\n";
  EXPECT_EQ(recuperada.texto, esperado);
  // The fake restore writes the repaired content followed by the page size it received, which
  // proves that 16384 reached gbak.
  EXPECT_EQ(LerArquivoBinario(novo), "dados REPARADOPAGE_SIZE=16384\n");

  // A senha chegou a cada ferramenta pelo ambiente e nunca pelos argumentos.
  const std::string chamadas = LerArquivoBinario(registro_);
  std::size_t comSenha = 0;
  // Counts every occurrence of the password in the log, searching again from p + 1 so overlapping
  // hits are not skipped.
  for (std::size_t p = chamadas.find("senha ç secreta"); p != std::string::npos;
       p = chamadas.find("senha ç secreta", p + 1))
    ++comSenha;
  std::size_t noAmbiente = 0;
  for (std::size_t p = chamadas.find(" ISC_PASSWORD=senha ç secreta\n"); p != std::string::npos;
       p = chamadas.find(" ISC_PASSWORD=senha ç secreta\n", p + 1))
    ++noAmbiente;
  // Every occurrence must be an ISC_PASSWORD environment line, so the password never showed up in
  // an argument list.
  EXPECT_EQ(comSenha, noAmbiente);
  EXPECT_EQ(noAmbiente, 5u) << chamadas; // duas verificações, reparo, backup e restauração
}

TEST_F(ConsoleWindows, BackupsQueFalhamEFerramentaAusente)
{
  // With "ILEGIVEL" content every fake backup attempt fails. The run gets to the third attempt,
  // then reports the gbak error and exits with 1.
  GravarArquivo(banco_, "ILEGIVEL");
  const Saida r = Cli({"recuperar", banco_});
  EXPECT_EQ(r.codigo, 1) << r.texto;
  EXPECT_NE(r.texto.find("Gbak backup tentativa(3). Aguarde..."), std::string::npos);
  EXPECT_NE(r.texto.find("\r\nImpossível recuperar:\r\n\r\ngbak: ERROR:internal Firebird consistency check"),
            std::string::npos)
      << r.texto;
  // A failed recovery must not leave a half-built new database behind.
  EXPECT_FALSE(ArquivoExiste(pasta_ + "\\baseNOVO.fdb"));

  // The fixture's Cli is bypassed so the nonexistent gfix.exe is the only tool given. A missing
  // tool gives exit 2 and a single line naming the file.
  const Saida ausente = Rodar(SALVABASE_CLI, {"verificar", banco_, "--gfix", tmp_ / "gfix.exe"}, ambiente_);
  EXPECT_EQ(ausente.codigo, 2);
  EXPECT_EQ(ausente.texto, "Arquivo " + tmp_ / "gfix.exe" + " não existe.\r\n");
}

TEST(Windows, AlinhamentoDeVersoesComRecursosDeVersaoReais)
{
#ifndef PASTA_FIXTURES_VERSAO
  GTEST_SKIP() << "sem os PE de teste com recurso de versão";
#else
  const std::string fixtures = PASTA_FIXTURES_VERSAO;
  PastaTemporaria tmp;
  InterfaceGravada ui;
  // gbak and gfix start with different versions, and a copy of gfix carrying gbak's version in its
  // name waits in the same folder.
  ui.campos.gbak = tmp / "gbak.exe";
  ui.campos.gfix = tmp / "gfix.exe";
  CopiarArquivo(fixtures + "/com_versao.exe", ui.campos.gbak, false); // 3.0.11.33637
  CopiarArquivo(fixtures + "/com_versao.dll", ui.campos.gfix, false); // 65535.1.0.65534
  CopiarArquivo(fixtures + "/com_versao.exe", tmp / "gfix_3.0.11.33637.exe", false);
  // A biblioteca cliente é procurada e substituída na pasta do programa.
  const std::string biblioteca = PastaDoPrograma() + "fbclient.dll";
  // Precondition: the program folder must not already hold fbclient.dll, or the swap below would
  // be testing leftover state.
  ASSERT_FALSE(ArquivoExiste(biblioteca)) << "sobra de outra execução";
  // Only a versioned copy of the client library exists, so alignment has to put it in place under
  // the plain name.
  CopiarArquivo(fixtures + "/com_versao.exe", PastaDoPrograma() + "fbclient_3.0.11.dll", false);

  Assistente assistente(ui);
  const bool alinhado = assistente.VerificarVersoes();
  // Versions are read before cleanup because the library files in the program folder are deleted
  // right after.
  const std::string versaoGfix = ObterVersaoArquivo(ui.campos.gfix, false);
  const std::string versaoBiblioteca = ObterVersaoArquivo("fbclient.dll", false);
  ApagarArquivo(biblioteca);
  ApagarArquivo(PastaDoPrograma() + "fbclient_3.0.11.dll");

  EXPECT_TRUE(alinhado);
  // gtest evaluates the streamed message only on failure, and failure means the list is non-empty,
  // so front() is never called on an empty list.
  EXPECT_TRUE(ui.mensagens.empty()) << ui.mensagens.front().first;
  EXPECT_EQ(versaoGfix, "3.0.11.33637");
  EXPECT_EQ(versaoBiblioteca, "3.0.11.33637");
  // O gfix anterior ficou guardado com a sua versão; a biblioteca não existia, nada a guardar.
  EXPECT_EQ(ObterVersaoArquivo(tmp / "gfix_65535.1.0.65534.exe", false), "65535.1.0.65534");
  // With no previous library there is nothing to back up, so no file with an empty version suffix
  // may appear.
  EXPECT_FALSE(ArquivoExiste(PastaDoPrograma() + "fbclient_.dll"));
#endif
}

TEST(Windows, CopiarUDFsPelaRaizDoRegistro)
{
  EXPECT_TRUE(EhWindows64());
  // The examples show the mapping: a path under "Program Files (x86)" gives win32 and the plain
  // "Program Files" gives win64, on a 64-bit system.
  EXPECT_EQ(PlataformaUDFDoSistema("C:\\Program Files\\Firebird\\Firebird_3_0\\"), "win64");
  EXPECT_EQ(PlataformaUDFDoSistema("C:\\Program Files (x86)\\Firebird\\Firebird_3_0\\"), "win32");

  PastaTemporaria tmp;
  const std::string origem = PastaDoPrograma() + "udf_win64";
  // Precondition: the source folder is created inside the program folder and removed at the end,
  // so a leftover would distort the result.
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::u8path(origem))) << "sobra: " << origem;
  std::filesystem::create_directories(std::filesystem::u8path(origem));
  GravarArquivo(origem + "\\velorim.dll", "v");
  GravarArquivo(origem + "\\ação.dll", "a");
  std::filesystem::create_directories(std::filesystem::u8path(tmp / "udf"));
  GravarArquivo(tmp / "udf\\freeadhocudf.DLL", "f");
  std::vector<std::string> mensagens;
  // Messages are captured instead of being shown, so the test can require that none were produced.
  AoMostrarMensagem = [&](const std::string& m) { mensagens.push_back(m); };

  // Sem Firebird registrado: nada é feito, e nada é dito.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChave, KEY_WOW64_64KEY, 0);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChave, KEY_WOW64_32KEY, 0);
  // With no install root in either registry view, the copy does nothing and produces no message.
  TnCopiarUDFs().Executar();
  EXPECT_FALSE(ArquivoExiste(tmp / "udf\\ação.dll"));

  // Raiz sem a barra no fim: o destino é raiz\udf\.
  GravarInstancia(KEY_WOW64_64KEY, Largo(tmp.caminho()).c_str());
  TnCopiarUDFs().Executar();
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChave, KEY_WOW64_64KEY, 0);
  // The callback is cleared before mensagens goes out of scope, since the lambda holds it by
  // reference.
  AoMostrarMensagem = nullptr;
  std::filesystem::remove_all(std::filesystem::u8path(origem));

  EXPECT_TRUE(mensagens.empty()) << mensagens.front();
  EXPECT_EQ(LerArquivoBinario(tmp / "udf\\ação.dll"), "a");
  // velorim.dll is skipped because freeadhocudf.DLL is already present in the destination, and the
  // DLL's name is matched regardless of case.
  EXPECT_FALSE(ArquivoExiste(tmp / "udf\\velorim.dll")) << "a FreeAdHocUDF já está lá";
}
