// O cálculo do conselheiro, os processadores e o tipo de servidor pela pasta do Firebird.
#include "auxiliares/arquivos_teste.h"
#include "environment/conselheiro.h"
#include "plataforma/maquina.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

// Four processors with only the first left unmarked; as a mask this is 2+4+8 = 14, the
// CpuAffinityMask in LinhasA, and ListaCPUs(14) names it "CPU 2, CPU 3, CPU 4".
const std::vector<bool> kSegundaAQuarta{false, true, true, true};

// Expected lines for 16384 MB at 80% with page size 8192 and the processors of kSegundaAQuarta,
// where only LockMemSize changes with the user count: the cases expect 1048576 for 0 or 9 users,
// 2097152 for 10 and 3145728 for 20; the memory label 13107 MB is what RotuloMemoriaFB gives for
// the same inputs.
std::vector<std::string> LinhasA(const char* lock)
{
  return {"DefaultDbCachePages = 186413", "TempBlockSize = 1048576",
          "TempCacheLimit = 12216795864", std::string("LockMemSize = ") + lock,
          "CpuAffinityMask = 14",         "#Memoria Maxima: 13743891160 13107 MB"};
}

// Meio megabyte exato de um MB: o F cai no meio e arredonda ao par.
const char* const kPercMeio = "0.0000476837158203125";

// With kPercMeio, n MB comes out as n/2 bytes, so 1, 3 and 5 MB give 0.5, 1.5 and 2.5, and the
// cases expect 0, 2 and 2 in both TempCacheLimit and the first number of the memory line;
// DefaultDbCachePages 0, LockMemSize 1048576 for 0 users and mask 1 for the single marked
// processor stay the same across the three.
std::vector<std::string> LinhasEmpate(const char* limite, const char* total)
{
  return {"DefaultDbCachePages = 0", "TempBlockSize = 1048576", std::string("TempCacheLimit = ") + limite,
          "LockMemSize = 1048576",   "CpuAffinityMask = 1",     std::string("#Memoria Maxima: ") + total};
}

} // namespace

// Each case also fixes the reported Falta: 0 users is accepted only without classic
// (UsuariosClassic otherwise), empty users gives Usuarios either way, and the percentage must use
// the decimal separator passed in, so "62,5" with ',' is accepted while "62.5" with ',' is
// rejected.
TEST(Conselheiro, PropostasECasosDeBorda)
{
  std::vector<bool> cpu32(32);
  // Only the 32nd processor is marked, so the expected mask is 2^31 = 2147483648.
  cpu32[31] = true;
  // With 65 marked processors the cases expect mask -1, every bit of a signed 64-bit value, with
  // the 65th processor not represented.
  const std::vector<bool> cpus65(65, true);
  struct Caso
  {
    const char* nome;
    EntradasCalculo e;
    std::vector<std::string> linhas; // vazio: sem proposta
    // Falta::Nada whenever a proposal is expected.
    Falta falta;
  } casos[] = {
      {"exemplo_A",
       {"16384", "80", '.', "8192", "20", false, kSegundaAQuarta},
       LinhasA("3145728"),
       Falta::Nada},
      {"exemplo_B",
       {"8192", "50", '.', "4096", "10", true, {true}},
       {"DefaultDbCachePages = 11650", "TempBlockSize = 1048576", "TempCacheLimit = 381774870",
        "LockMemSize = 2097152", "#Memoria Maxima: 4294932700 4095 MB"},
       Falta::Nada},
      {"usuarios_9",
       {"16384", "80", '.', "8192", "9", false, kSegundaAQuarta},
       LinhasA("1048576"),
       Falta::Nada},
      {"usuarios_10",
       {"16384", "80", '.', "8192", "10", false, kSegundaAQuarta},
       LinhasA("2097152"),
       Falta::Nada},
      {"usuarios_0_sem_classic",
       {"16384", "80", '.', "8192", "0", false, kSegundaAQuarta},
       LinhasA("1048576"),
       Falta::Nada},
      {"usuarios_0_classic",
       {"16384", "80", '.', "8192", "0", true, kSegundaAQuarta},
       {},
       Falta::UsuariosClassic},
      {"usuarios_vazio", {"16384", "80", '.', "8192", "", false, kSegundaAQuarta}, {}, Falta::Usuarios},
      {"usuarios_vazio_classic",
       {"16384", "80", '.', "8192", "", true, kSegundaAQuarta},
       {},
       Falta::Usuarios},
      {"nao_sei", {"16384", "80", '.', "Não sei", "20", false, kSegundaAQuarta}, {}, Falta::PageSize},
      {"sem_page_size", {"16384", "80", '.', "", "20", false, kSegundaAQuarta}, {}, Falta::PageSize},
      {"memoria_texto", {"16 GB", "80", '.', "8192", "20", false, kSegundaAQuarta}, {}, Falta::Memoria},
      {"percentual_vazio", {"16384", "", '.', "8192", "20", false, kSegundaAQuarta}, {}, Falta::Percentual},
      {"nenhum_processador",
       {"16384", "80", '.', "8192", "20", false, {false, false}},
       {},
       Falta::Processadores},
      {"lista_vazia", {"16384", "80", '.', "8192", "20", false, {}}, {}, Falta::Processadores},
      {"processador_32",
       {"16384", "80", '.', "8192", "20", false, cpu32},
       {"DefaultDbCachePages = 186413", "TempBlockSize = 1048576", "TempCacheLimit = 12216795864",
        "LockMemSize = 3145728", "CpuAffinityMask = 2147483648", "#Memoria Maxima: 13743891160 13107 MB"},
       Falta::Nada},
      {"processadores_65_so_64_bits",
       {"16384", "80", '.', "8192", "20", false, cpus65},
       {"DefaultDbCachePages = 186413", "TempBlockSize = 1048576", "TempCacheLimit = 12216795864",
        "LockMemSize = 3145728", "CpuAffinityMask = -1", "#Memoria Maxima: 13743891160 13107 MB"},
       Falta::Nada},
      {"virgula_decimal",
       {"16384", "62,5", ',', "8192", "20", false, kSegundaAQuarta},
       {"DefaultDbCachePages = 145635", "TempBlockSize = 1048576", "TempCacheLimit = 9544371769",
        "LockMemSize = 3145728", "CpuAffinityMask = 14", "#Memoria Maxima: 10737413689 10239 MB"},
       Falta::Nada},
      {"ponto_com_locale_de_virgula",
       {"16384", "62.5", ',', "8192", "20", false, kSegundaAQuarta},
       {},
       Falta::Percentual},
      {"acima_de_128_GB",
       {"262144", "80", '.', "16384", "50", false, {false, true}},
       {"DefaultDbCachePages = 1491308", "TempBlockSize = 1048576", "TempCacheLimit = 195468733827",
        "LockMemSize = 6291456", "CpuAffinityMask = 2", "#Memoria Maxima: 219902324099 209715 MB"},
       Falta::Nada},
      {"oito_nonos_sem_estouro",
       {"2147483647", "60000", '.', "16384", "100", false, {true}},
       {"DefaultDbCachePages = 9162596893866", "TempBlockSize = 1048576",
        "TempCacheLimit = 1200959900072891733", "LockMemSize = 11534336", "CpuAffinityMask = 1",
        "#Memoria Maxima: 1351079887581992277 1288490188199 MB"},
       Falta::Nada},
      {"empate_meio_para_zero",
       {"1", kPercMeio, '.', "4096", "0", false, {true}},
       LinhasEmpate("0", "0 0 MB"),
       Falta::Nada},
      {"empate_um_e_meio_para_dois",
       {"3", kPercMeio, '.', "4096", "0", false, {true}},
       LinhasEmpate("2", "2 0 MB"),
       Falta::Nada},
      {"empate_dois_e_meio_para_dois",
       {"5", kPercMeio, '.', "4096", "0", false, {true}},
       LinhasEmpate("2", "2 0 MB"),
       Falta::Nada},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh Conselheiro per case, so fields kept from an earlier case cannot leak into the
    // result.
    Conselheiro conselheiro;
    const ResultadoCalculo r = conselheiro.CalcularConfiguracao(c.e);
    EXPECT_EQ(r.proposta, !c.linhas.empty());
    // TemProposta must agree with the flag the last calculation returned.
    EXPECT_EQ(conselheiro.TemProposta(), r.proposta);
    EXPECT_EQ(r.linhas, c.linhas);
    EXPECT_EQ(r.falta, c.falta);
  }
}

TEST(Conselheiro, FalhaNoMeioGuardaOsCamposJaCalculados)
{
  Conselheiro c;
  ASSERT_TRUE(c.CalcularConfiguracao({"16384", "80", '.', "8192", "20", false, kSegundaAQuarta}).proposta);
  // Sem usuários o cálculo para depois das páginas e da memória de ordenação.
  EXPECT_FALSE(c.CalcularConfiguracao({"8192", "80", '.', "8192", "", false, {true}}).proposta);
  // Recomputed for 8192 MB by the failing call: 93206 is 186413/2 rounded down.
  EXPECT_EQ(c.FDefaultDbCachePages, 93206);
  EXPECT_EQ(c.FSortMemUpperLimit, 6108397932);
  // LockMemSize and CpuAffinityMask still hold the first call's 3145728 and 14; the failing call
  // would have given mask 1 for its single processor.
  EXPECT_EQ(c.fLockMemSize, 3145728);
  EXPECT_EQ(c.FCpuAffinityMask, 14);
  // Even with the fields filled, a failed calculation leaves no proposal.
  EXPECT_FALSE(c.TemProposta());
}

TEST(Conselheiro, ProcessadoresRotuloEChaves)
{
  // The prefix is "Temp" without the flag and "TempCache" with it.
  EXPECT_EQ(PrefixoChaveTemp(false) + "BlockSize", "TempBlockSize");
  EXPECT_EQ(PrefixoChaveTemp(true) + "Limit", "TempCacheLimit");

  // Bit k of the mask is named CPU k+1; 0 and -1 both give an empty text, and 2^31 gives "CPU 32".
  const std::pair<std::int64_t, const char*> listas[] = {
      {14, "CPU 2, CPU 3, CPU 4"}, {1, "CPU 1"}, {0, ""}, {-1, ""}, {2147483648, "CPU 32"}};
  for (const auto& [mascara, texto] : listas)
    EXPECT_EQ(ListaCPUs(mascara), texto) << mascara;

  struct Marca
  {
    std::size_t n;
    bool classic, dedicado;
    std::vector<bool> esperado;
  } marcas[] = {
      {4, false, false, {false, true, true, true}},
      {4, true, false, {true, true, true, true}},
      {4, false, true, {true, true, true, true}},
      {1, false, false, {true}},
  };
  // Per these rows, with several processors the first is left unmarked unless classic or dedicado
  // is set, and a single processor is always marked.
  for (const Marca& m : marcas) {
    std::vector<bool> obtido;
    for (std::size_t i = 0; i < m.n; ++i)
      obtido.push_back(MarcarCPU(i, m.n, m.classic, m.dedicado));
    EXPECT_EQ(obtido, m.esperado) << m.n << m.classic << m.dedicado;
  }

  // Names are numbered from 1; zero, negative, non-numeric or empty counts give no names.
  EXPECT_EQ(NomesCPUs("3"), (std::vector<std::string>{"CPU 1", "CPU 2", "CPU 3"}));
  for (const char* nenhum : {"0", "-2", "x", ""})
    EXPECT_TRUE(NomesCPUs(nenhum).empty()) << nenhum;
  EXPECT_EQ(NomesCPUs("99999999").size(), 8192u) << "um número digitado sem limite travaria a janela";

  // 80% of 16384 gives "13107 MB" and 80% of 2000000000 gives "1600000000 MB"; a comma percentage
  // or an empty memory gives an empty label, as this function takes no separator.
  EXPECT_EQ(RotuloMemoriaFB("16384", "80"), "13107 MB");
  EXPECT_EQ(RotuloMemoriaFB("2000000000", "80"), "1600000000 MB");
  EXPECT_EQ(RotuloMemoriaFB("16384", "62,5"), "");
  EXPECT_EQ(RotuloMemoriaFB("", "50"), "");
  EXPECT_EQ(PercentualPadrao(true), "80");
  EXPECT_EQ(PercentualPadrao(false), "50");
}

TEST(Conselheiro, DadosDaMaquina)
{
  const DadosMaquina d = LerDadosMaquina();
  EXPECT_GT(std::stoull(d.memoriaMB), 0u);
  // memoriaMB is the total physical memory in bytes divided twice by 1024, rounded down.
  EXPECT_EQ(d.memoriaMB, std::to_string(MemoriaFisicaTotal() / 1024 / 1024));
  // processadores must match what the standard library reports as hardware threads.
  EXPECT_EQ(std::stoul(d.processadores), std::thread::hardware_concurrency());
}

TEST(Conselheiro, TipoDoServidorPelaPasta)
{
  // Programs are looked up under bin/ with the platform's folder separator and executable suffix.
  const std::string bin = std::string("bin") + kSeparadorPasta;
  struct Caso
  {
    const char* nome;
    std::vector<std::string> programas; // em bin/
    const char* conf;                   // nullptr: sem firebird.conf
    // Per the cases, a program in bin/ decides before firebird.conf (fbserver wins over a Classic
    // conf), Manter is kept only when neither programs nor conf exist, ServerMode is matched
    // ignoring case and leading spaces with a trailing comment allowed, and a commented line or a
    // first ServerMode line without "=" gives Desmarcar even when a later line says Classic.
    MarcaClassic esperado;
  } casos[] = {
      {"fbserver", {"fbserver"}, nullptr, MarcaClassic::Desmarcar},
      {"fb_inet_server", {"fb_inet_server"}, nullptr, MarcaClassic::Marcar},
      {"os_dois_fbserver_primeiro",
       {"fbserver", "fb_inet_server"},
       "ServerMode = Classic\n",
       MarcaClassic::Desmarcar},
      {"nenhum_sem_conf", {}, nullptr, MarcaClassic::Manter},
      {"servermode_classic", {}, "ServerMode = Classic\n", MarcaClassic::Marcar},
      {"servermode_superclassic",
       {},
       "  servermode=SuperClassic # cache por conexao\n",
       MarcaClassic::Marcar},
      {"servermode_multiprocess", {}, "ServerMode = MultiProcess\n", MarcaClassic::Marcar},
      {"servermode_threadedshared", {}, "ServerMode = ThreadedShared\n", MarcaClassic::Marcar},
      {"servermode_super", {}, "ServerMode = Super\n", MarcaClassic::Desmarcar},
      {"servermode_threadeddedicated", {}, "ServerMode = ThreadedDedicated\n", MarcaClassic::Desmarcar},
      {"servermode_comentado", {}, "#ServerMode = Classic\n", MarcaClassic::Desmarcar},
      {"servermode_sem_igual", {}, "ServerMode\nServerMode = Classic\n", MarcaClassic::Desmarcar},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new temporary root per case, so programs and conf of one case never reach the next.
    PastaTemporaria raiz;
    // u8path so a root with non-ASCII characters is taken as UTF-8.
    std::filesystem::create_directories(std::filesystem::u8path(raiz / "bin"));
    for (const std::string& programa : c.programas)
      GravarArquivo(raiz / (bin + programa + kSufixoExecutavel), "x");
    if (c.conf)
      GravarArquivo(raiz / "firebird.conf", c.conf);
    EXPECT_EQ(TipoServidor(raiz.caminho()), c.esperado);
    // A raiz terminada pelo separador dá o mesmo.
    EXPECT_EQ(TipoServidor(raiz.caminho() + kSeparadorPasta), c.esperado);
  }
}
