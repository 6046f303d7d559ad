// O firebird.conf como arquivo de verdade: leitura das chaves, gravação da proposta, backup, e os
// bytes que a gravação não troca, em cada codificação e fim de linha.
#include "auxiliares/arquivos_teste.h"
#include "environment/arquivo_configuracao.h"
#include "environment/conselheiro.h"
#include "plataforma/erros.h"
#include "plataforma/utf.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const HoraLocal kHora{2024, 1, 15, 9, 30, 12, 345};

// Uma proposta conhecida (exemplo A: 186413, 1048576, 12216795864, 3145728, 14; exemplo B no Classic).
void Propor(Conselheiro& c, bool classic)
{
  ASSERT_TRUE(c.CalcularConfiguracao({classic ? "8192" : "16384",
                                      classic ? "50" : "80",
                                      '.',
                                      classic ? "4096" : "8192",
                                      classic ? "10" : "20",
                                      classic,
                                      {false, true, true, true}})
                  .proposta);
}

std::string Utf16(const std::string& utf8, bool bigEndian)
{
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : Utf8ParaU16(utf8)) {
    const char alto = static_cast<char>(u >> 8), baixo = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{alto, baixo} : std::string{baixo, alto};
  }
  return bytes;
}

std::string Lista(const std::vector<std::string>& backups)
{
  std::string s;
  for (const auto& b : backups)
    s += b + " ";
  return s;
}

std::vector<std::string> Backups(const std::string& pasta)
{
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(pasta)))
    if (e.path().filename().u8string().find("bk") != std::string::npos)
      nomes.push_back(e.path().filename().u8string());
  return nomes;
}

} // namespace

TEST(ArquivoConfiguracao, LeituraEGravacaoLinhaALinha)
{
  const std::string n = kFimDeLinha; // o fim das linhas que a gravação escreve
  struct Caso
  {
    const char* nome;
    bool classic;
    std::string antes;
    std::string rotulo;
    std::string depois;
  } casos[] = {
      {"chave_so_num_comentario", false, "# Firebird\n#DefaultDbCachePages = 999\n",
       "DefaultDbCachePages = 2048\r\nTempBlockSize = 1048576\r\nTempCacheLimit = 67108864\r\n"
       "LockMemSize = 1048576\r\nCpuAffinityMask = 1 #CPU 1",
       "# Firebird\n#DefaultDbCachePages = 999\nDefaultDbCachePages = 186413" + n +
           "TempBlockSize = 1048576" + n + "TempCacheLimit = 12216795864" + n + "LockMemSize = 3145728" + n +
           "CpuAffinityMask = 14" + n},
      {"minusculas_sem_brancos", false, "   defaultdbcachepages=4096\nCpuAffinityMask = 14\n",
       "DefaultDbCachePages = 4096\r\nTempBlockSize = 1048576\r\nTempCacheLimit = 67108864\r\n"
       "LockMemSize = 1048576\r\nCpuAffinityMask = 14 #CPU 2, CPU 3, CPU 4",
       "DefaultDbCachePages = 186413" + n + "CpuAffinityMask = 14" + n + "TempBlockSize = 1048576" + n +
           "TempCacheLimit = 12216795864" + n + "LockMemSize = 3145728" + n},
      {"comentario_no_fim_da_linha", false,
       "TempCacheLimit = 1000 # pouco\nDefaultDbCachePages=1\nTempBlockSize = 2\nLockMemSize = 3\n"
       "CpuAffinityMask = 4\n",
       "DefaultDbCachePages = 1\r\nTempBlockSize = 2\r\nTempCacheLimit = -1\r\nLockMemSize = 3\r\n"
       "CpuAffinityMask = 4 #CPU 3",
       "TempCacheLimit = 12216795864" + n + "DefaultDbCachePages = 186413" + n + "TempBlockSize = 1048576" +
           n + "LockMemSize = 3145728" + n + "CpuAffinityMask = 14" + n},
      {"chave_sem_igual_antes_da_valida", false,
       "TempCacheLimit\nTempCacheLimit = 5\nDefaultDbCachePages=1\nTempBlockSize = 2\nLockMemSize = 3\n"
       "CpuAffinityMask = 4\n",
       "DefaultDbCachePages = 1\r\nTempBlockSize = 2\r\nTempCacheLimit = 67108864\r\nLockMemSize = 3\r\n"
       "CpuAffinityMask = 4 #CPU 3",
       "TempCacheLimit\nTempCacheLimit = 5\nDefaultDbCachePages = 186413" + n + "TempBlockSize = 1048576" +
           n + "LockMemSize = 3145728" + n + "CpuAffinityMask = 14" + n + "TempCacheLimit = 12216795864" + n},
      {"duas_linhas_da_chave", false,
       "LockMemSize = 1\nLockMemSize = 2\nDefaultDbCachePages=1\nTempBlockSize = 2\nTempCacheLimit = 3\n"
       "CpuAffinityMask = 4\n",
       "DefaultDbCachePages = 1\r\nTempBlockSize = 2\r\nTempCacheLimit = 3\r\nLockMemSize = 1\r\n"
       "CpuAffinityMask = 4 #CPU 3",
       "LockMemSize = 3145728" + n + "LockMemSize = 2\nDefaultDbCachePages = 186413" + n +
           "TempBlockSize = 1048576" + n + "TempCacheLimit = 12216795864" + n + "CpuAffinityMask = 14" + n},
      {"classic_nao_toca_cpuaffinitymask", true, "CpuAffinityMask = 3\nRemoteServicePort = 3051\n",
       "DefaultDbCachePages = 75\r\nTempBlockSize = 1048576\r\nTempCacheLimit = 67108864\r\nLockMemSize = "
       "1048576",
       "CpuAffinityMask = 3\nRemoteServicePort = 3051\nDefaultDbCachePages = 11650" + n +
           "TempBlockSize = 1048576" + n + "TempCacheLimit = 381774870" + n + "LockMemSize = 2097152" + n},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria tmp;
    const std::string conf = tmp / "firebird.conf";
    GravarArquivo(conf, c.antes);
    Conselheiro conselheiro;
    const LeituraConfiguracao l = conselheiro.LerConfiguracaoAtual(conf, c.classic);
    EXPECT_TRUE(l.existe);
    EXPECT_EQ(l.rotulo, c.rotulo);
    Propor(conselheiro, c.classic);
    EXPECT_EQ(conselheiro.SalvarConfiguracoes(conf, c.classic, kHora),
              tmp / "firebirdbk240115093012345.conf");
    EXPECT_EQ(LerArquivoBinario(conf), c.depois);
    EXPECT_EQ(LerArquivoBinario(tmp / "firebirdbk240115093012345.conf"), c.antes);
    // A gravação relê o que gravou.
    const LeituraConfiguracao relida = conselheiro.LerConfiguracaoAtual(conf, c.classic);
    EXPECT_NE(relida.rotulo.find(c.classic ? "DefaultDbCachePages = 11650" : "DefaultDbCachePages = 186413"),
              std::string::npos);
  }
}

TEST(ArquivoConfiguracao, CodificacoesEFinsDeLinhaVoltamByteAByte)
{
  // Uma linha trocada (LockMemSize), as outras intocadas, e as chaves que faltam no fim.
  const std::string n = kFimDeLinha;
  struct Caso
  {
    const char* nome;
    std::string antes, depois;
  } casos[] = {
      {"lf", "# conf\nLockMemSize = 1\n# fim\n", "# conf\nLockMemSize = 3145728" + n + "# fim\n"},
      {"crlf", "# conf\r\nLockMemSize = 1\r\n# fim\r\n", "# conf\r\nLockMemSize = 3145728" + n + "# fim\r\n"},
      {"cr", "# conf\rLockMemSize = 1\r# fim\r", "# conf\rLockMemSize = 3145728" + n + "# fim\r"},
      {"sem_fim_na_ultima_linha", "# conf\nLockMemSize = 1\n# fim",
       "# conf\nLockMemSize = 3145728" + n + "# fim" + n},
      {"utf8_com_marca", "\xEF\xBB\xBF# configuração\nLockMemSize = 1\n# ação\n",
       "\xEF\xBB\xBF# configuração\nLockMemSize = 3145728" + n + "# ação\n"},
      {"utf8_sem_marca", "# configuração ç\r\nLockMemSize = 1\r\n",
       "# configuração ç\r\nLockMemSize = 3145728" + n},
      {"latin1", "# configura\xE7\xE3o\nLockMemSize = 1\n# a\xE7\xE3o\n",
       "# configura\xE7\xE3o\nLockMemSize = 3145728" + n + "# a\xE7\xE3o\n"},
      {"utf16le", Utf16("# configuração\r\nLockMemSize = 1\r\n# ação\r\n", false),
       Utf16("# configuração\r\nLockMemSize = 3145728" + n + "# ação\r\n", false)},
      {"utf16be", Utf16("# configuração\nLockMemSize = 1\n# ação", true),
       Utf16("# configuração\nLockMemSize = 3145728" + n + "# ação" + n, true)},
  };
  const std::string resto = "DefaultDbCachePages = 186413" + n + "TempBlockSize = 1048576" + n +
                            "TempCacheLimit = 12216795864" + n + "CpuAffinityMask = 14" + n;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria tmp;
    const std::string conf = tmp / "firebird.conf";
    GravarArquivo(conf, c.antes);
    Conselheiro conselheiro;
    const LeituraConfiguracao l = conselheiro.LerConfiguracaoAtual(conf, false);
    EXPECT_NE(l.rotulo.find("LockMemSize = 1\r\n"), std::string::npos) << l.rotulo;
    Propor(conselheiro, false);
    conselheiro.SalvarConfiguracoes(conf, false, kHora);
    const bool utf16 = std::string(c.nome).rfind("utf16", 0) == 0;
    const std::string esperado =
        utf16 ? c.depois + Utf16(resto, std::string(c.nome) == "utf16be").substr(2) : c.depois + resto;
    EXPECT_EQ(LerArquivoBinario(conf), esperado);
  }
}

TEST(ArquivoConfiguracao, RotuloPortaEArquivoAusente)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "firebird.conf";
  Conselheiro c;
  // Sem arquivo nada muda.
  const LeituraConfiguracao ausente = c.LerConfiguracaoAtual(conf, false);
  EXPECT_FALSE(ausente.existe);
  EXPECT_EQ(c.FixDefaultDbCachePages, -1);
  EXPECT_EQ(c.FAntRemoteServicePort, 0);

  // O TempCacheLimit que o conselheiro grava para 16 GB passa de 32 bits e é lido inteiro; "64M", que o
  // Firebird aceita, não é um número para o conselheiro.
  GravarArquivo(conf, "RemoteServicePort = 3051\nDefaultDbCachePages = 4096\nCpuAffinityMask = 14\n"
                      "TempCacheLimit = 12216795864\nTempBlockSize = 1M\n");
  const LeituraConfiguracao l = c.LerConfiguracaoAtual(conf, false);
  EXPECT_EQ(l.porta, "3051");
  EXPECT_EQ(c.FixRemoteServicePort, 0);
  EXPECT_EQ(c.FixDefaultDbCachePages, 1);
  EXPECT_EQ(c.FAntCpuAffinityMask, 14);
  EXPECT_EQ(c.FAntSortMemUpperLimit, 12216795864);
  EXPECT_EQ(l.rotulo, "DefaultDbCachePages = 4096\r\nTempBlockSize = -1\r\nTempCacheLimit = 12216795864\r\n"
                      "LockMemSize = 1048576\r\nCpuAffinityMask = 14 #CPU 2, CPU 3, CPU 4");

  // Outro arquivo, que some: os índices e valores da última leitura ficam.
  EXPECT_FALSE(c.LerConfiguracaoAtual(tmp / "outro.conf", false).existe);
  EXPECT_EQ(c.FixDefaultDbCachePages, 1);
  GravarArquivo(conf, "DefaultDbCachePages = 1\n");
  EXPECT_EQ(c.LerConfiguracaoAtual(conf, false).porta, "3050");
}

TEST(ArquivoConfiguracao, NomeDoBackup)
{
  const std::string pasta = std::string("dados") + kSeparadorPasta;
  EXPECT_EQ(NomeBackup(pasta + "firebird.conf", kHora), pasta + "firebirdbk240115093012345.conf");
  EXPECT_EQ(NomeBackup(pasta + "firebird", kHora), pasta + "firebirdbk240115093012345");
  EXPECT_EQ(NomeBackup("firebird.conf", {2009, 12, 31, 23, 5, 7, 9}), "firebirdbk091231230507009.conf");
  EXPECT_EQ(NomeBackup(pasta + "a.b.conf", kHora), pasta + "a.bbk240115093012345.conf");
}

TEST(ArquivoConfiguracao, DuasGravacoesNoMesmoMilissegundoEGravacaoSemProposta)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "firebird.conf";
  GravarArquivo(conf, "LockMemSize = 1\n");
  Conselheiro c;
  c.LerConfiguracaoAtual(conf, false);

  // Sem proposta não há o que gravar: nem backup, nem arquivo mexido.
  try {
    c.SalvarConfiguracoes(conf, false, kHora);
    ADD_FAILURE() << "gravou sem proposta";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Não há configuração proposta para salvar: falta a memória total (MB).");
  }
  EXPECT_TRUE(Backups(tmp.caminho()).empty()) << Lista(Backups(tmp.caminho()));
  EXPECT_EQ(LerArquivoBinario(conf), "LockMemSize = 1\n");

  Propor(c, false);
  c.SalvarConfiguracoes(conf, false, kHora);
  const std::string primeira = LerArquivoBinario(conf);
  c.LerConfiguracaoAtual(conf, false);
  Propor(c, true); // outra proposta, para que a segunda gravação mudasse algo
  try {
    c.SalvarConfiguracoes(conf, true, kHora);
    ADD_FAILURE() << "a segunda gravação no mesmo milissegundo passou do backup";
  } catch (const ErroSistema& e) {
    EXPECT_EQ(e.codigo(), kErroJaExiste);
  }
  EXPECT_EQ(LerArquivoBinario(conf), primeira);
  EXPECT_EQ(LerArquivoBinario(tmp / "firebirdbk240115093012345.conf"), "LockMemSize = 1\n");
  EXPECT_EQ(Backups(tmp.caminho()).size(), 1u);
}

TEST(ArquivoConfiguracao, ArquivoMudadoDesdeALeituraNuncaPerdeLinhaDeOutraChave)
{
  PastaTemporaria tmp;
  const std::string conf = tmp / "firebird.conf";
  GravarArquivo(conf, "# a\nDefaultDbCachePages = 1\nTempBlockSize = 2\nTempCacheLimit = 3\nLockMemSize = 4\n"
                      "CpuAffinityMask = 5\n");
  Conselheiro c;
  c.LerConfiguracaoAtual(conf, false);
  Propor(c, false);
  // Outro programa: duas linhas no começo, LockMemSize apagada, CpuAffinityMask sem "=" na linha 5.
  const std::string mudado = "# b\n# c\n# a\nDefaultDbCachePages = 1\nTempBlockSize = 2\nCpuAffinityMask\n"
                             "TempCacheLimit = 3\nRemoteServicePort = 3050\n";
  GravarArquivo(conf, mudado);
  c.SalvarConfiguracoes(conf, false, kHora);
  const std::string n = kFimDeLinha;
  EXPECT_EQ(LerArquivoBinario(conf),
            "# b\n# c\n# a\nDefaultDbCachePages = 186413" + n + "TempBlockSize = 1048576" + n +
                "CpuAffinityMask\nTempCacheLimit = 12216795864" + n +
                "RemoteServicePort = 3050\nLockMemSize = 3145728" + n + "CpuAffinityMask = 14" + n);
  EXPECT_EQ(LerArquivoBinario(tmp / "firebirdbk240115093012345.conf"), mudado);
}
