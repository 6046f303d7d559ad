// A consulta do conselheiro ao servidor (conectar, três itens de informação, desconectar), pela
// biblioteca carregada em tempo de execução, contra um programa C mínimo ligado à libfbclient que faz
// o mesmo: os dois como processos, alternados, várias rodadas, a razão das medianas.
#include "auxiliares/servidor_teste.h"
#include "environment/cliente_firebird.h"
#include "medida.h"
#include "plataforma/arquivos.h"
#include "plataforma/processo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// O lado do conselheiro, num processo próprio como o do programa C.
int Rodar(int consultas, const std::string& banco)
{
  std::string senha;
  LerVariavelAmbiente("ISC_PASSWORD", senha);
  try {
    const auto cliente = ClienteFirebird::Carregar();
    for (int i = 0; i < consultas; ++i)
      if (cliente->Consultar(banco, "SYSDBA", senha).tamanhoPagina != 8192)
        return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 4 && std::string(argv[1]) == "--rodar")
    return Rodar(std::atoi(argv[2]), argv[3]);
  const int consultas = argc > 1 ? std::atoi(argv[1]) : 300;
  const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
  if (ProcurarNoPath("isql-fb").empty() || !ServidorNoAr() || SenhaDoServidorDeTeste().empty()) {
    std::printf("consulta: PULADO (sem servidor em 127.0.0.1:3050, sem isql-fb ou sem ISC_PASSWORD)\n");
    return 0;
  }
  PastaTemporaria tmp;
  const std::string banco = "127.0.0.1:" + CriarBancoServido(tmp, "base.fdb", 8192);
  const std::string proprio = PastaDoPrograma() + "bench_consulta";
  const std::string n = std::to_string(consultas);
  std::vector<double> conselheiro, c;
  for (int r = 0; r < rodadas; ++r) {
    conselheiro.push_back(Cronometrar(proprio, {"--rodar", n, banco}));
    c.push_back(Cronometrar(CONSULTA_C, {n, banco}));
  }
  const double razao = Mediana(conselheiro) / Mediana(c);
  std::printf("consulta: %d consultas por processo; conselheiro %.3f s, programa C %.3f s (medianas de %d)\n",
              consultas, Mediana(conselheiro), Mediana(c), rodadas);
  std::printf("consulta: razao %.3f (alvo <= 1.1) %s\n", razao, razao <= 1.1 ? "OK" : "ACIMA");
  return 0;
}
