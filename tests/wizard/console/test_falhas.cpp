// Falhas de verdade contra o salvabase-cli de verdade: ferramenta que falha calada ou é morta,
// banco aberto pelo servidor, interrupção, disco cheio, pasta sem escrita, duas execuções, dono e
// modo. Em todas: o código de saída, o relatório e o banco do operador no seu caminho, com as linhas.
#include "auxiliares/firebird_teste.h"
#include "plataforma/arquivos.h"
#include "plataforma/processo.h"
#include "plataforma/trava.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Saida = SaidaProcesso;

// Uses the ISC_PASSWORD the test runner was started with when it is set and not empty, and
// otherwise a fixed fallback. The ternary reads senha only after LerVariavelAmbiente has filled
// it.
std::string SenhaDosTestes()
{
  std::string senha;
  return LerVariavelAmbiente("ISC_PASSWORD", senha) && !senha.empty() ? senha : "senha-do-teste";
}

bool Contem(const std::string& texto, const std::string& trecho)
{
  return texto.find(trecho) != std::string::npos;
}

// Os nomes da pasta que dizem "incompleto": nenhum pode sobrar depois de uma execução.
std::vector<std::string> Incompletos(const std::string& pasta)
{
  std::vector<std::string> r;
  // Lists only the top level and matches the marker anywhere in the file name, so a name like
  // baseNOVO.fdb.salvabase-incompleto also counts. Full paths are returned so that a failed
  // comparison prints them.
  for (const auto& e : fs::directory_iterator(pasta))
    if (Contem(e.path().filename().string(), ".salvabase-incompleto"))
      r.push_back(e.path().string());
  return r;
}

// Processos vivos cuja linha de comando cita o trecho: ferramentas órfãs.
int ProcessosCom(const std::string& trecho)
{
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string nome = e.path().filename().string();
    // Only numeric entries are processes, which drops entries such as self; the test's own process
    // is skipped too.
    if (nome.find_first_not_of("0123456789") != std::string::npos || nome == std::to_string(::getpid()))
      continue;
    std::string linha;
    // A process can exit between the listing and the read, and the exception that follows only
    // skips that entry.
    try {
      linha = LerArquivoBinario(e.path().string() + "/cmdline");
    } catch (const std::exception&) {
      continue;
    }
    // The arguments in cmdline are separated by NUL bytes, so the excerpt must fall within a
    // single argument; the bool adds 0 or 1.
    n += Contem(linha, trecho);
  }
  return n;
}

// Each test gets a fresh temporary folder with a model database of kLinhas rows, and every case
// copies that model into its own subfolder so that no case sees what another left behind.
class FalhasCli : public ::testing::Test
{
protected:
  void SetUp() override
  {
    EXIGIR_FERRAMENTAS_FIREBIRD();
    modelo_ = tmp_ / "modelo.fdb";
    CriarBancoTeste(modelo_, kLinhas);
  }

  // Um banco novo, cópia do modelo, numa pasta só dele.
  std::string NovoBanco(const std::string& pasta)
  {
    // create_directories does nothing if the folder exists, so a name can be reused.
    fs::create_directories(tmp_ / pasta);
    const std::string banco = tmp_ / pasta + "/base.fdb";
    CopiarArquivo(modelo_, banco, true);
    return banco;
  }

  Saida Cli(const std::vector<std::string>& args, std::vector<VariavelAmbiente> ambiente = {})
  {
    // The password is always added last, after the extra variables the caller passes; ambiente is
    // taken by value so the caller's list is not changed.
    ambiente.push_back({"ISC_PASSWORD", SenhaDosTestes()});
    return RodarProcesso(SALVABASE_CLI, args, ambiente);
  }

  // gfix ou gbak de verdade por baixo de uma falha (auxiliares/embrulho.cpp).
  std::string Embrulho(const std::string& ferramenta)
  {
    // The wrapper is built once per fixture and reused by every case that asks for the same tool.
    const std::string caminho = tmp_ / ("embrulho-" + ferramenta);
    if (!ArquivoExiste(caminho))
      CopiarComVersaoDe(EMBRULHO, caminho, ProcurarNoPath(ferramenta));
    return caminho;
  }

  // 1200 rows; the same number appears in the per-table row summary that the recovery prints.
  static constexpr int kLinhas = 1200;
  PastaTemporaria tmp_;
  std::string modelo_;
};

} // namespace

TEST_F(FalhasCli, FerramentaQueFalhaCaladaOuMorreNuncaViraSucesso)
{
  struct Caso
  {
    const char* acao;
    const char* ferramenta;
    const char* modo;
    int codigo;
    const char* trecho;
  } casos[] = {
      // Disco cheio na restauração: o gbak sai com 1 sem imprimir nada e deixa o log sem "ERROR:".
      {"reconstruir", "gbak", "sai1-restauracao", 1,
       "Impossível recuperar:\r\n\r\ngbak terminou com código 1"},
      {"copia-segura", "gbak", "sai1-restauracao", 1,
       "Impossível recuperar:\r\n\r\ngbak terminou com código 1"},
      {"recuperar", "gbak", "sai1-restauracao", 1,
       "Impossível restaurar backup:\r\n\r\ngbak terminou com código 1"},
      // gbak morto no meio da restauração (falta de memória, o operador, uma queda).
      {"reconstruir", "gbak", "mata-restauracao", 1,
       "Impossível recuperar:\r\n\r\ngbak interrompido (sinal 9)"},
      {"recuperar", "gbak", "mata-restauracao", 1,
       "Impossível restaurar backup:\r\n\r\ngbak interrompido (sinal 9)"},
      // gfix morto na verificação: nunca "Nenhum erro detectado".
      {"verificar", "gfix", "mata", 3,
       "Não foi possível verificar a base:\r\n\r\ngfix interrompido (sinal 9)"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.acao) + " " + c.modo);
    // caso1, caso2, and so on: one folder per case, so leftovers from one case cannot change the
    // next one.
    const std::string pasta = "caso" + std::to_string(++n);
    const std::string banco = NovoBanco(pasta);
    std::vector<std::string> args = {c.acao, banco};
    // The CLI is pointed at the wrapper, and the wrapper gets the real tool and the failure mode
    // through EMBRULHO_REAL and EMBRULHO_MODO.
    args.insert(args.end(), {std::string("--") + c.ferramenta, Embrulho(c.ferramenta)});
    const Saida s = Cli(args, {{"EMBRULHO_REAL", ProcurarNoPath(c.ferramenta)}, {"EMBRULHO_MODO", c.modo}});
    EXPECT_EQ(s.codigo, c.codigo) << s.texto;
    EXPECT_TRUE(Contem(s.texto, c.trecho)) << s.texto;
    // No success phrase may appear, even alongside the error.
    for (const char* sucesso : {"Nenhum erro detectado", "restaurado em:", "reconstruido em:"})
      EXPECT_FALSE(Contem(s.texto, sucesso)) << s.texto;
    // The operator's database still has every row of the model.
    EXPECT_EQ(ContarLinhas(banco), kLinhas);
    EXPECT_EQ(Incompletos(tmp_ / pasta), std::vector<std::string>{});
    for (const char* f : {"baseVELHO.fdb", "baseNOVO.fdb", "base_1.fdb"})
      EXPECT_FALSE(ArquivoExiste(tmp_ / pasta + "/" + f)) << f;
  }
}

TEST_F(FalhasCli, BancoAbertoPeloServidorNaoEhBancoComProblema)
{
  if (!ServidorNoAr())
    GTEST_SKIP() << "sem servidor Firebird em 127.0.0.1:3050 (scripts/testar.sh o inicia)";
  const std::string banco = NovoBanco("servidor");
  // O servidor roda como o usuário firebird: a pasta e o banco têm de ser dele.
  if (const passwd* fb = ::getpwnam("firebird")) {
    ::chown((tmp_ / "servidor").c_str(), fb->pw_uid, fb->pw_gid);
    ::chown(banco.c_str(), fb->pw_uid, fb->pw_gid);
  }
  ::chmod(tmp_.caminho().c_str(), 0755);

  // Uma sessão do isql-fb pelo servidor, aberta enquanto o teste roda.
  int entrada[2], resposta[2];
  // entrada feeds isql's standard input and resposta carries its standard output back to the test.
  ASSERT_EQ(::pipe(entrada), 0);
  ASSERT_EQ(::pipe(resposta), 0);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // In the child the pipe ends become stdin and stdout, and the test's ends are closed there, so
  // closing entrada[1] later gives isql end of file.
  posix_spawn_file_actions_adddup2(&acoes, entrada[0], 0);
  posix_spawn_file_actions_adddup2(&acoes, resposta[1], 1);
  posix_spawn_file_actions_addclose(&acoes, entrada[1]);
  posix_spawn_file_actions_addclose(&acoes, resposta[0]);
  // Going through host:path makes isql connect via the server, which then holds the database file
  // open.
  const std::string isql = ProcurarNoPath("isql-fb"), local = "127.0.0.1:" + banco;
  std::vector<char*> argv = {const_cast<char*>(isql.c_str()), const_cast<char*>("-q"),
                             const_cast<char*>(local.c_str()), nullptr};
  pid_t pid = 0;
  // environ hands the test's own environment, including the password, to isql.
  ASSERT_EQ(::posix_spawn(&pid, isql.c_str(), &acoes, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&acoes);
  ::close(entrada[0]);
  ::close(resposta[1]);
  const std::string consulta = "SELECT COUNT(*) FROM T;\n";
  ASSERT_EQ(::write(entrada[1], consulta.data(), consulta.size()), static_cast<ssize_t>(consulta.size()));
  // A contagem respondida pelo servidor: a sessão está aberta e o arquivo, preso por ele.
  std::string lido;
  char bloco[256];
  // Reads until the row count appears or the pipe ends; if isql fails to connect and exits, read
  // returns 0 and the loop stops.
  for (ssize_t n;
       !Contem(lido, std::to_string(kLinhas)) && (n = ::read(resposta[0], bloco, sizeof bloco)) > 0;)
    lido.append(bloco, static_cast<std::size_t>(n));
  // The result is stored now and asserted only after cleanup, so that the session is closed and
  // the child is reaped even when the assertion fails.
  const bool preso = Contem(lido, std::to_string(kLinhas));

  // The check runs while the server session is still open.
  const Saida s = Cli({"verificar", banco});
  ::close(entrada[1]);
  ::close(resposta[0]);
  ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(preso) << "o servidor não abriu o banco: " << lido;
  // Code 3 means the check could not run at all, which is different from 1, a database with
  // problems.
  EXPECT_EQ(s.codigo, 3) << s.texto;
  EXPECT_TRUE(Contem(s.texto, "Não foi possível verificar a base:\r\n\r\n")) << s.texto;
  EXPECT_TRUE(Contem(s.texto, "lock")) << s.texto;
  EXPECT_FALSE(Contem(s.texto, "Prossiga a recuperação")) << s.texto;
}

TEST_F(FalhasCli, InterrupcaoPoeTudoDeVoltaENaoDeixaOrfaos)
{
  // Grande o bastante para o gbak ainda estar restaurando quando o Ctrl-C chega.
  const std::string banco = tmp_ / "grande/base.fdb";
  fs::create_directories(tmp_ / "grande");
  // 250000 rows is large enough that the restore is still writing when the signal arrives.
  const int linhas = 250000;
  CriarBancoTeste(banco, linhas);
  // A backup already in place under the name the run will use: the run moves it aside, and the
  // interruption must move it back.
  GravarArquivo(tmp_ / "grande/base.fbk", "backup do operador");

  const std::string saida = tmp_ / "saida.txt";
  const std::string senha = "ISC_PASSWORD=" + SenhaDosTestes();
  // The child becomes its own process group and execs the CLI with stdout and stderr sent to a
  // file, so the test can signal the whole group, tools included.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Um grupo só do console, como o de um terminal: o Ctrl-C vai para ele inteiro.
    ::setpgid(0, 0);
    // 0600 so that only the test's user can read the output.
    const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::putenv(const_cast<char*>(senha.c_str()));
    ::execl(SALVABASE_CLI, SALVABASE_CLI, "reconstruir", banco.c_str(), static_cast<char*>(nullptr));
    // Only reached if execl fails; _exit leaves the child without running the parent's exit
    // handlers.
    _exit(127);
  }
  const std::string incompleto = banco + ".salvabase-incompleto";
  bool restaurando = false;
  // Polls up to 6000 times 10 ms, which is 60 seconds, until the temporary restore target exists
  // and is not empty, meaning gbak is writing it.
  for (int i = 0; i < 6000 && !restaurando; ++i) {
    struct stat st;
    restaurando = ::stat(incompleto.c_str(), &st) == 0 && st.st_size > 0;
    if (!restaurando)
      ::usleep(10000);
  }
  ::kill(-pid, SIGINT);
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  const std::string texto = LerArquivoBinario(saida);
  ASSERT_TRUE(restaurando) << texto;
  ASSERT_TRUE(WIFEXITED(estado)) << texto;
  // 130 is 128 plus SIGINT (2): the CLI caught the signal and exited normally with that code,
  // rather than being killed by it.
  EXPECT_EQ(WEXITSTATUS(estado), 130) << texto;
  EXPECT_TRUE(Contem(texto, "\nInterrompido\n")) << texto;
  // gbak's command line names the temporary target, so any match would be a gbak still running
  // after the CLI ended.
  EXPECT_EQ(ProcessosCom(incompleto), 0) << "o gbak ficou rodando sozinho";
  EXPECT_EQ(Incompletos(tmp_ / "grande"), std::vector<std::string>{});
  EXPECT_EQ(ContarLinhas(banco), linhas);
  EXPECT_FALSE(ArquivoExiste(tmp_ / "grande/baseVELHO.fdb"));
  // O backup desta execução sumiu; o do operador voltou ao seu nome.
  EXPECT_EQ(LerArquivoBinario(tmp_ / "grande/base.fbk"), "backup do operador");
  EXPECT_FALSE(ArquivoExiste(tmp_ / "grande/base_1.fbk"));

  // A second, uninterrupted run finds nothing in its way; this time the old database stays as
  // baseVELHO.fdb and the operator's backup moves to base_1.fbk.
  const Saida denovo = Cli({"reconstruir", banco});
  EXPECT_EQ(denovo.codigo, 0) << denovo.texto;
  EXPECT_EQ(ContarLinhas(banco), linhas);
  EXPECT_EQ(ContarLinhas(tmp_ / "grande/baseVELHO.fdb"), linhas);
  EXPECT_EQ(LerArquivoBinario(tmp_ / "grande/base_1.fbk"), "backup do operador");
}

TEST_F(FalhasCli, ArquivosDeExecucoesAnterioresVaoParaNomesLivres)
{
  const std::string banco = NovoBanco("anteriores");
  const std::string pasta = tmp_ / "anteriores/";
  GravarArquivo(pasta + "base.fbk", "backup do operador");
  GravarArquivo(pasta + "baseNOVO.fdb", "banco novo já em uso");
  GravarArquivo(pasta + "baseNOVO.fdb.log", "log anterior");

  const Saida s = Cli({"recuperar", banco});
  EXPECT_EQ(s.codigo, 0) << s.texto;
  // The free name puts _1 before the last extension: base.fbk becomes base_1.fbk, baseNOVO.fdb
  // becomes baseNOVO_1.fdb and baseNOVO.fdb.log becomes baseNOVO.fdb_1.log.
  EXPECT_EQ(LerArquivoBinario(pasta + "base_1.fbk"), "backup do operador");
  EXPECT_EQ(LerArquivoBinario(pasta + "baseNOVO_1.fdb"), "banco novo já em uso");
  EXPECT_EQ(LerArquivoBinario(pasta + "baseNOVO.fdb_1.log"), "log anterior");
  for (const char* f : {"base.fbk", "baseNOVO.fdb", "baseNOVO.fdb.log"})
    EXPECT_TRUE(Contem(s.texto, "Arquivo anterior " + pasta + f + " movido para ")) << f << "\n" << s.texto;
  EXPECT_EQ(ContarLinhas(pasta + "baseNOVO.fdb"), kLinhas);
  EXPECT_TRUE(Contem(
      s.texto, "\r\nLinhas restauradas por tabela:\r\n  T: 1200\r\nTotal: 1200 linhas em 1 tabela(s)\r\n"))
      << s.texto;
}

TEST_F(FalhasCli, BackupTruncadoNaoTocaNoBancoQueJaEstaLa)
{
  const std::string banco = NovoBanco("truncado");
  const std::string fbk = tmp_ / "truncado/base.fbk";
  // A real backup made by gbak, which is then cut to its first half.
  ASSERT_EQ(
      RodarProcesso(ProcurarNoPath("gbak"), {"-backup", banco, fbk}, {{"ISC_PASSWORD", SenhaDosTestes()}})
          .codigo,
      0);
  const std::string backup = LerArquivoBinario(fbk);
  GravarArquivo(fbk, backup.substr(0, backup.size() / 2));
  const std::string antes = LerArquivoBinario(banco);

  const Saida s = Cli({"restaurar", fbk});
  EXPECT_EQ(s.codigo, 1) << s.texto;
  EXPECT_TRUE(Contem(s.texto, "Impossível recuperar:")) << s.texto;
  // The comparison is made with == inside EXPECT_TRUE, so a mismatch does not print the whole
  // file.
  EXPECT_TRUE(LerArquivoBinario(banco) == antes) << "o banco que estava lá mudou";
  EXPECT_FALSE(ArquivoExiste(tmp_ / "truncado/base_1.fdb"));
  EXPECT_EQ(Incompletos(tmp_ / "truncado"), std::vector<std::string>{});
}

TEST_F(FalhasCli, PastaSemEscritaNadaMuda)
{
  if (::getuid() != 0)
    GTEST_SKIP() << "precisa rodar como root para trocar de usuário";
  const std::string banco = NovoBanco("so-leitura");
  const std::string antes = LerArquivoBinario(banco);
  ::chmod(tmp_.caminho().c_str(), 0755);
  ::chmod((tmp_ / "so-leitura").c_str(), 0555);
  ::chmod(banco.c_str(), 0644);

  const std::string setpriv = ProcurarNoPath("setpriv");
  // ProcurarNoPath returns an empty string when the program is not found.
  if (setpriv.empty())
    GTEST_SKIP() << "sem setpriv (util-linux)";
  // setpriv runs the CLI as nobody/nogroup and clears the supplementary groups, so none of root's
  // rights can grant write access to the 0555 folder.
  const Saida s = RodarProcesso(
      setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", SALVABASE_CLI, "recuperar", banco},
      {{"ISC_PASSWORD", SenhaDosTestes()}});
  EXPECT_EQ(s.codigo, 2) << s.texto;
  EXPECT_TRUE(Contem(s.texto, "Não é possível escrever em " + tmp_ / "so-leitura/")) << s.texto;
  EXPECT_TRUE(Contem(s.texto, "Nada foi alterado.")) << s.texto;
  // The folder must be checked before any tool changes the database.
  EXPECT_FALSE(Contem(s.texto, "Gfix. Aguarde...")) << "o gfix reparou antes de a pasta ser conferida";
  EXPECT_TRUE(LerArquivoBinario(banco) == antes);
}

TEST_F(FalhasCli, DuasExecucoesNoMesmoBanco)
{
  const std::string banco = NovoBanco("duas");
  fs::create_directory_symlink(tmp_ / "duas", tmp_ / "atalho");
  // Outra execução já trabalha no banco; este outro caminho nomeia o mesmo arquivo.
  TravaProcesso outra(CaminhoReal(banco));
  // The lock is taken on the real path, while the CLI is given a path through the symbolic link.
  ASSERT_TRUE(outra.obtida());
  // Both actions are refused with code 2, and the message repeats the path as the user typed it,
  // not the resolved one.
  for (const std::string& acao : {"verificar", "reconstruir"}) {
    const Saida s = Cli({acao, tmp_ / "atalho/base.fdb"});
    EXPECT_EQ(s.codigo, 2) << s.texto;
    EXPECT_TRUE(Contem(s.texto, "Outra execução do Salvabase já trabalha em " + tmp_ / "atalho/base.fdb"))
        << s.texto;
  }
  std::vector<std::string> arquivos;
  for (const auto& e : fs::directory_iterator(tmp_ / "duas"))
    arquivos.push_back(e.path().filename().string());
  // The folder holds only base.fdb: the refused runs created no copy, backup or log.
  EXPECT_EQ(arquivos, std::vector<std::string>{"base.fdb"}) << "a segunda execução mexeu na pasta";
}

TEST_F(FalhasCli, DonoEModoDoBancoPassamAoNovoEOsBackupsNaoSaoMaisLegiveis)
{
  const passwd* fb = ::getpwnam("firebird");
  if (::getuid() != 0 || !fb)
    GTEST_SKIP() << "precisa de root e do usuário firebird";
  const std::string banco = NovoBanco("dono");
  ASSERT_EQ(::chown(banco.c_str(), fb->pw_uid, fb->pw_gid), 0);
  ASSERT_EQ(::chmod(banco.c_str(), 0640), 0);

  // Both actions run one after the other in the same folder: reconstruir replaces the database at
  // its own path, while recuperar writes baseNOVO.fdb next to it.
  for (const std::string acao : {"reconstruir", "recuperar"}) {
    SCOPED_TRACE(acao);
    const Saida s = Cli({acao, banco});
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const std::string novo = acao == "reconstruir" ? banco : tmp_ / "dono/baseNOVO.fdb";
    struct stat st;
    ASSERT_EQ(::stat(novo.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, fb->pw_uid);
    EXPECT_EQ(st.st_gid, fb->pw_gid);
    // 07777 also keeps the setuid, setgid and sticky bits, so the mode must be exactly 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  // Every file left in the folder, including backups, logs and copies, must have no permission
  // bits for other users.
  for (const auto& e : fs::directory_iterator(tmp_ / "dono")) {
    struct stat st;
    ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0007, 0u) << e.path() << " pode ser lido por qualquer usuário";
  }
}

TEST_F(FalhasCli, DiscoCheio)
{
  if (::getuid() != 0)
    GTEST_SKIP() << "montar um tmpfs pequeno precisa de root";
  // Muitas tabelas pequenas em páginas de 4096: restauradas com 16384 o banco fica três vezes maior,
  // e o disco enche no meio da restauração mesmo com o dobro do banco livre antes.
  std::string sql = "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n";
  // 150 empty tables plus T with 100 rows; the empty tables make the database grow a lot when it
  // is restored with larger pages.
  for (int i = 0; i < 150; ++i)
    sql += "CREATE TABLE T" + std::to_string(i) + " (ID INTEGER NOT NULL PRIMARY KEY, N VARCHAR(20));\n";
  sql += "COMMIT;\n";
  for (int i = 0; i < 100; ++i)
    sql += "INSERT INTO T VALUES (" + std::to_string(i) + ", 'x');\n";
  sql += "COMMIT;\n";
  const std::string molde = tmp_ / "muitas.fdb";
  RodarIsql("CREATE DATABASE '" + molde + "' PAGE_SIZE 4096;\n" + sql);
  std::uint64_t tamanho = 0;
  ASSERT_TRUE(TamanhoArquivo(molde, tamanho));

  struct Caso
  {
    const char* nome;
    std::uint64_t disco;
    int codigo;
    const char* trecho;
  } casos[] = {
      {"sem_o_dobro_livre", tamanho + tamanho / 2, 2, "Falta espaço em "},
      {"enche_na_restauracao", tamanho * 33 / 10, 1, "Impossível recuperar:"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string ponto = tmp_ / c.nome;
    fs::create_directory(ponto);
    const std::string opcoes = "size=" + std::to_string(c.disco);
    // A failed mount skips the rest of the test, including any case not yet run.
    if (::mount("tmpfs", ponto.c_str(), "tmpfs", 0, opcoes.c_str()) != 0)
      GTEST_SKIP() << "não foi possível montar um tmpfs: " << std::strerror(errno);
    const std::string banco = ponto + "/base.fdb";
    CopiarArquivo(molde, banco, true);
    const std::string antes = LerArquivoBinario(banco);
    const Saida s = Cli({"reconstruir", banco, "--page-size", "16384"});
    // Every reading is taken before umount2, because after a lazy detach the path shows the empty
    // folder underneath.
    const std::string depois = LerArquivoBinario(banco);
    const long linhas = ContarLinhas(banco);
    const auto sobras = Incompletos(ponto);
    const bool velho = ArquivoExiste(ponto + "/baseVELHO.fdb");
    ::umount2(ponto.c_str(), MNT_DETACH);
    EXPECT_EQ(s.codigo, c.codigo) << s.texto;
    EXPECT_TRUE(Contem(s.texto, c.trecho)) << s.texto;
    EXPECT_EQ(linhas, 100);
    EXPECT_EQ(sobras, std::vector<std::string>{});
    EXPECT_FALSE(velho);
    // Only the case refused up front promises a byte-identical database; the other one only
    // promises the rows.
    if (c.codigo == 2) {
      EXPECT_TRUE(depois == antes);
      EXPECT_TRUE(Contem(s.texto, "Nada foi alterado.")) << s.texto;
    }
  }
}

TEST_F(FalhasCli, LocalRelativoQueNaoExisteEhArquivoAusente)
{
  // A relative path that does not exist is reported as given, with code 2, before any tool runs.
  const Saida s = Cli({"reconstruir", "nao/existe.fdb"});
  EXPECT_EQ(s.codigo, 2) << s.texto;
  EXPECT_TRUE(Contem(s.texto, "Arquivo não existe: nao/existe.fdb")) << s.texto;
}
