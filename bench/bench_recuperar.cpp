// salvabase-cli recuperar num banco danificado de ~150 MB contra os mesmos comandos do gfix e do
// gbak rodados por um script de shell, lado a lado, várias rodadas alternadas.
#include "auxiliares/firebird_teste.h"
#include "medida.h"
#include "plataforma/arquivos.h"
#include "plataforma/processo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

int main(int argc, char** argv)
{
  const int linhas = argc > 1 ? std::atoi(argv[1]) : 1100000;
  const int rodadas = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::string gfix = ProcurarNoPath("gfix");
  const std::string gbak = ProcurarNoPath("gbak");
  if (gfix.empty() || gbak.empty()) {
    std::printf("recuperar: PULADO (sem gfix/gbak)\n");
    return 0;
  }
  PastaTemporaria tmp;
  const std::string modelo = tmp / "modelo.fdb";
  CriarBancoTeste(modelo, linhas);
  DanificarPaginasDeDados(modelo, 3);
  const auto tamanho = std::filesystem::file_size(modelo);

  const std::string banco = tmp / "base.fdb";
  const std::string script = tmp / "recuperar.sh";
  GravarArquivo(
      script,
      "#!/bin/sh\nd=\"$1\"; b=\"${d%.fdb}\"\n"
      "rm -f \"$b.fbk\" \"$b.fbk.log\" \"${b}NOVO.fdb\" \"${b}NOVO.fdb.log\"\n"
      // A mesma cópia que o Salvabase guarda antes do reparo.
      "cp --reflink=auto \"$d\" \"${b}ANTES_REPARO.fdb\"\n"
      "'" +
          gfix +
          "' -mend -full -ignore \"$d\" -user SYSDBA\n"
          "'" +
          gbak +
          "' -backup -ignore \"$d\" \"$b.fbk\" -USER SYSDBA -v -y \"$b.fbk.log\"\n"
          "'" +
          gbak +
          "' -c \"$b.fbk\" \"${b}NOVO.fdb\" -USER SYSDBA -PAGE_SIZE 8192 -v -y \"${b}NOVO.fdb.log\"\n");
  ::chmod(script.c_str(), 0755);

  std::vector<double> cli, shell, copia;
  for (int r = 0; r < rodadas; ++r) {
    // Cada rodada parte do mesmo banco danificado (o reparo do gfix o altera) e sem as sobras
    // da anterior, como numa primeira recuperação.
    const auto novaRodada = [&] {
      for (const char* sobra :
           {"base.fbk", "base.fbk.log", "baseNOVO.fdb", "baseNOVO.fdb.log", "baseANTES_REPARO.fdb"})
        std::filesystem::remove(tmp / sobra);
      CopiarArquivo(modelo, banco, false);
    };
    novaRodada();
    cli.push_back(Cronometrar(SALVABASE_CLI, {"recuperar", banco}, {{"ISC_PASSWORD", "bench"}}));
    novaRodada();
    shell.push_back(Cronometrar(script, {banco}, {{"ISC_PASSWORD", "bench"}}));
    novaRodada();
    copia.push_back(Cronometrar("cp", {"--reflink=auto", banco, tmp / "baseANTES_REPARO.fdb"}));
  }
  const double razao = Mediana(cli) / Mediana(shell);
  std::printf("recuperar: banco de %.0f MB; salvabase-cli %.2f s, script %.2f s (medianas de %d)\n",
              static_cast<double>(tamanho) / 1e6, Mediana(cli), Mediana(shell), rodadas);
  std::printf("recuperar: razao %.3f (alvo <= 1.03) %s\n", razao, razao <= 1.03 ? "OK" : "ACIMA");
  std::printf(
      "recuperar: a copia antes do reparo sozinha (cp --reflink=auto) custa %.2f s, %.0f%% do script\n",
      Mediana(copia), 100.0 * Mediana(copia) / Mediana(shell));
  return 0;
}
