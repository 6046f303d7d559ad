// O executor numa tabela de 1 000 000 de linhas que a medida cria, no servidor em 127.0.0.1:3050:
// - as primeiras linhas na grade (do Executar à grade pintada) e todas as linhas pela grade (rolando até
//   o fim), contra um laço simples de QSqlQuery sobre a mesma consulta (até as mesmas linhas, lendo cada
//   valor); alvo das razões <= 1.2;
// - o execomando -Automatico -Script escrevendo o resultado inteiro em /dev/null contra o isql-fb fazendo o
//   mesmo; alvo <= 1.0;
// - a memória da janela depois de rolar até o fim (pico do processo), informada.
// Rodadas alternadas, medianas, tudo numa execução.
#include "auxiliares/servidor_teste.h"
#include "launcher/janela/cliente_firebird.h"
#include "launcher/janela/dmconexao.h"
#include "launcher/janela/dmsqldataset.h"
#include "launcher/janela/modelo_resultado.h"
#include "launcher/janela/nfrmsql.h"
#include "medida.h"
#include "plataforma/instalacao.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double Desde(Relogio::time_point t0)
{
  return std::chrono::duration<double>(Relogio::now() - t0).count();
}

// Um campo de /proc/self/status em MiB (VmRSS, VmHWM).
double MemoriaMiB(const char* campo)
{
  std::ifstream status("/proc/self/status");
  std::string linha;
  while (std::getline(status, linha))
    if (linha.rfind(campo, 0) == 0)
      return std::stod(linha.substr(linha.find(':') + 1)) / 1024.0;
  return 0;
}

// O pico de memória (VmHWM) recomeça da memória de agora.
void ZerarPico()
{
  std::ofstream("/proc/self/clear_refs") << "5";
}

const char* const kConsulta = "SELECT ID, NOME, VALOR, DATA FROM T1M";

// O laço simples do Qt: uma consulta só para frente, cada valor lido, até `limite` linhas.
std::size_t LacoQSqlQuery(QSqlDatabase& banco, std::size_t limite)
{
  QSqlQuery q(banco);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.exec(QString::fromLatin1(kConsulta))) {
    std::fprintf(stderr, "QSqlQuery: %s\n", q.lastError().text().toStdString().c_str());
    std::exit(1);
  }
  const int colunas = q.record().count();
  std::size_t n = 0;
  while (n < limite && q.next()) {
    for (int i = 0; i < colunas; ++i)
      (void)q.value(i);
    ++n;
  }
  return n;
}

} // namespace

int main(int argc, char** argv)
{
  const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int rodadas = argc > 2 ? std::atoi(argv[2]) : 3;
  if (ProcurarNoPath("isql-fb").empty() || !ServidorNoAr() || SenhaDoServidorDeTeste().empty()) {
    std::printf("executor: PULADO (sem servidor em 127.0.0.1:3050, sem isql-fb ou sem ISC_PASSWORD)\n");
    return 0;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("ISC_USER", "SYSDBA");
  QApplication app(argc, argv);

  PastaTemporaria tmp;
  AbrirAoServidor(tmp.caminho(), 0777);
  const std::string caminho = tmp / "executor.fdb";
  const std::string local = "127.0.0.1/3050:" + caminho;
  std::string saida = RodarIsql("CREATE DATABASE '" + local + "' DEFAULT CHARACTER SET UTF8;\n");
  saida += RodarIsql(
      LerArquivoBinario(SCRIPT_DIREITOS) +
          "INSERT INTO USUARIO_APLICACAO VALUES ('SYSDBA', TRUE, TRUE);\n"
          "CREATE TABLE T1M (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(18,2), "
          "DATA DATE);\nCOMMIT;\nSET TERM ^;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " +
          std::to_string(linhas) +
          ") DO BEGIN INSERT INTO T1M VALUES (:I, 'cliente ' || :I, :I * 1.25, DATE '2020-01-01' + "
          "MOD(:I, 3000)); I = I + 1; END END^\nSET TERM ;^\nCOMMIT;\n",
      {"-ch", "UTF8", local});
  if (!saida.empty()) {
    std::fprintf(stderr, "isql-fb: %s\n", saida.c_str());
    return 1;
  }

  // A janela, como o operador a vê: SYSDBA entrando pelo ambiente.
  ClienteDoExecutor cliente(QString::fromLatin1(kBibliotecaCliente));
  ContextoConexao contexto;
  contexto.padroes = {QStringLiteral("127.0.0.1/3050"), QString::fromStdString(caminho), {}, {}};
  contexto.automatico = true;
  contexto.cliente = &cliente;
  TnDMConexao conexao(nullptr, TnFrmLoginTessora::staticMetaObject, contexto);
  TnDMSQLDataSet dados(nullptr, conexao);
  TnFrmSQL janela(QStringLiteral("Medida"), conexao, dados, nullptr,
                  QString::fromStdString(tmp / "historico"));
  janela.resize(1000, 700);
  janela.show();
  QApplication::processEvents();
  auto* editor = janela.findChild<QPlainTextEdit*>(QStringLiteral("nMemoSQL"));
  auto* grade = janela.findChild<QTableView*>(QStringLiteral("nGridResultado"));
  auto* executar = janela.findChild<QAction*>(QStringLiteral("nActionExecutar"));
  auto* modelo = qobject_cast<TnModeloResultado*>(grade->model());
  editor->setPlainText(QString::fromLatin1(kConsulta));

  // O laço simples, numa conexão do Qt à parte.
  QSqlDatabase simples = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("simples"));
  simples.setDatabaseName(QString::fromStdString(local));
  simples.setUserName(QStringLiteral("SYSDBA"));
  simples.setPassword(QString::fromStdString(SenhaDoServidorDeTeste()));
  simples.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  if (!simples.open()) {
    std::fprintf(stderr, "QIBASE: %s\n", simples.lastError().text().toStdString().c_str());
    return 1;
  }

  std::vector<double> primeirasGrade, primeirasLaco, todasGrade, todasLaco;
  double memoriaJanelaMiB = 0, discoMiB = 0;
  // A janela aberta, sem resultado: a base; o pico vem de todas as rodadas (o laço do Qt, só para frente,
  // quase não usa memória).
  const double antesMiB = MemoriaMiB("VmRSS:");
  ZerarPico();
  std::size_t lidasGrade = 0, lidasLaco = 0;
  for (int r = 0; r < rodadas; ++r) {
    auto t0 = Relogio::now();
    LacoQSqlQuery(simples, TnModeloResultado::kPrimeiroBloco);
    primeirasLaco.push_back(Desde(t0));

    t0 = Relogio::now();
    executar->trigger();
    grade->viewport()->repaint();
    primeirasGrade.push_back(Desde(t0));

    // Rolar até o fim: cada chegada ao fim do que foi lido traz os blocos seguintes.
    t0 = Relogio::now();
    while (modelo->canFetchMore(QModelIndex())) {
      grade->scrollToBottom();
      QApplication::processEvents();
    }
    todasGrade.push_back(Desde(t0) + primeirasGrade.back());
    lidasGrade = static_cast<std::size_t>(modelo->rowCount());
    memoriaJanelaMiB = modelo->Linhas()->BytesNaMemoria() / 1048576.0;
    discoMiB = static_cast<double>(modelo->Linhas()->BytesNoDisco()) / 1048576.0;

    t0 = Relogio::now();
    lidasLaco = LacoQSqlQuery(simples, static_cast<std::size_t>(-1));
    todasLaco.push_back(Desde(t0));
  }
  const double picoMiB = MemoriaMiB("VmHWM:");
  if (lidasGrade != static_cast<std::size_t>(linhas) || lidasLaco != static_cast<std::size_t>(linhas)) {
    std::fprintf(stderr, "linhas lidas: grade %zu, laço %zu, esperadas %d\n", lidasGrade, lidasLaco, linhas);
    return 1;
  }
  simples.close();
  janela.close();

  // A execução automática contra o isql-fb, os dois com a saída em /dev/null (um sh só para o
  // redirecionamento; o programa e os argumentos chegam a ele como parâmetros, nunca como texto).
  const std::string pasta = tmp / "programa";
  std::filesystem::create_directory(pasta);
  const std::string programa = pasta + "/execomando";
  std::filesystem::copy_file(EXECOMANDO, programa);
  std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
  GravarArquivo(pasta + "/execomando.conf", "[Medida]\nservidor=127.0.0.1/3050\nbanco=" + caminho + "\n");
  const std::string script = tmp / "consulta.sql";
  GravarArquivo(script, std::string(kConsulta) + ";\n");
  const std::string redirecionar = "exec \"$0\" \"$@\" > /dev/null";
  const std::vector<VariavelAmbiente> conta = {{"ISC_USER", "SYSDBA"},
                                               {"ISC_PASSWORD", SenhaDoServidorDeTeste()}};
  std::vector<double> automatico, isql;
  for (int r = 0; r < rodadas; ++r) {
    automatico.push_back(
        Cronometrar("/bin/sh", {"-c", redirecionar, programa, "-Automatico", "-Script:" + script}, conta));
    isql.push_back(Cronometrar(
        "/bin/sh", {"-c", redirecionar, ProcurarNoPath("isql-fb"), "-q", "-ch", "UTF8", "-i", script, local},
        conta));
  }

  const double r1 = Mediana(primeirasGrade) / Mediana(primeirasLaco);
  const double r2 = Mediana(todasGrade) / Mediana(todasLaco);
  const double r3 = Mediana(automatico) / Mediana(isql);
  std::printf("executor: %d linhas (ID, NOME, VALOR NUMERIC(18,2), DATA), medianas de %d rodadas\n", linhas,
              rodadas);
  std::printf("executor: primeiras %zu linhas: grade %.4f s (até pintada), laço QSqlQuery %.4f s; razão %.2f "
              "(alvo <= 1.2) %s\n",
              TnModeloResultado::kPrimeiroBloco, Mediana(primeirasGrade), Mediana(primeirasLaco), r1,
              r1 <= 1.2 ? "OK" : "ACIMA");
  std::printf("executor: todas as linhas: grade rolando até o fim %.3f s, laço QSqlQuery %.3f s; razão %.2f "
              "(alvo <= 1.2) %s\n",
              Mediana(todasGrade), Mediana(todasLaco), r2, r2 <= 1.2 ? "OK" : "ACIMA");
  std::printf("executor: -Automatico -Script > /dev/null %.3f s, isql-fb > /dev/null %.3f s; razão %.2f "
              "(alvo <= 1.0) %s\n",
              Mediana(automatico), Mediana(isql), r3, r3 <= 1.0 ? "OK" : "ACIMA");
  std::printf(
      "executor: memória do processo com a janela rolada até o fim (%zu linhas na grade): pico %.1f MiB, "
      "aberta sem resultado %.1f MiB; linhas na memória %.1f MiB, no arquivo temporário %.1f MiB\n",
      lidasGrade, picoMiB, antesMiB, memoriaJanelaMiB, discoMiB);
  return 0;
}
