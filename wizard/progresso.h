#pragma once
// A linha de progresso enquanto uma ferramenta roda: o passo, o tempo da ação e o da ferramenta,
// a última linha que ela escreveu (no log -y, que o gbak escreve em vez da saída) e o tamanho do
// arquivo que ela grava. A janela e o console mostram o mesmo texto.
#include <chrono>
#include <string>

using Relogio = std::chrono::steady_clock;

struct PassoEmCurso
{
  int numero = 0; // 0: sem contagem
  int total = 0;
  int tentativa = 0; // de um backup que é tentado de novo; 0 ou 1: a primeira
  Relogio::time_point inicioAcao = Relogio::now();
  std::string ferramenta; // "gfix", "gbak"
  std::string log;        // o log que cresce; vazio: vale a última linha da saída
  std::string arquivo;    // o arquivo que a ferramenta grava; vazio: nenhum
};

// A última linha não vazia do texto (aparada).
std::string UltimaLinhaDe(const std::string& texto);
// A última linha não vazia do arquivo, lendo só o seu fim; vazio quando ele não existe.
std::string UltimaLinhaDoArquivo(const std::string& caminho);

// "passo 3 de 3 — 01:23, gbak 00:41 — gbak:restoring data for table T — 12,3 MB"
std::string TextoProgresso(const PassoEmCurso& passo, Relogio::time_point inicioFerramenta,
                           Relogio::time_point agora, const std::string& ultimaLinhaSaida);
