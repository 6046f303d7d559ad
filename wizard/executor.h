#pragma once
// Executor das ferramentas (gfix, gbak) e leitura das linhas de erro dos seus logs.
#include "plataforma/processo.h"

#include <string>
#include <vector>

// Converte os bytes capturados como um terminal: CR volta ao início da linha, LF termina a linha
// como CR LF, uma última linha sem LF depois de um CR desaparece. NUL é descartado.
class ConversorSaida
{
public:
  void acrescentar(const char* dados, std::size_t tamanho);
  // O texto em UTF-8: a saída que já é UTF-8 fica; senão cada byte é o caractere de mesmo código.
  std::string terminar();

private:
  std::string resultado_;
  std::size_t escrita_ = 0;
  std::size_t inicioLinha_ = 0;
  std::size_t fimLinha_ = 0;
};

struct OpcoesExecucao
{
  // Variáveis para o ambiente do filho (a senha vai por aqui, nunca nos argumentos).
  std::vector<VariavelAmbiente> ambiente;
  // Vê cada bloco como chega, para mostrar progresso.
  AoLerBloco aoLer;
};

// Roda o programa até o fim e devolve tudo o que imprimiu, convertido. Levanta ErroSistema,
// com o nome do programa e o motivo, quando ele não pode ser iniciado.
std::string ExecutarComando(const std::string& programa, const std::vector<std::string>& argumentos,
                            const OpcoesExecucao& opcoes = {});

// As linhas do log que contêm "ERROR:", na ordem, unidas por CR LF. Levanta ErroSistema se o
// arquivo não existe ou não pode ser lido.
std::string LerErrosLog(const std::string& caminho);

// Apaga o arquivo, se existe, esperando que fique livre; levanta ErroSistema após 31 tentativas.
void ApagarComEspera(const std::string& caminho);
