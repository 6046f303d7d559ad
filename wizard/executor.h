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
  // A umask com que o filho cria arquivos (POSIX); kSemMascara segue a do processo.
  int mascaraCriacao = kSemMascara;
};

// O que a ferramenta imprimiu, convertido, e como ela terminou.
struct SaidaComando
{
  std::string texto;
  int codigo = 0;
  int sinal = 0; // o sinal que a matou (POSIX), 0 quando saiu sozinha

  // Saiu com código 0: só então o texto decide.
  bool Terminou() const { return codigo == 0 && sinal == 0; }
  // "gbak terminou com código 1", "gfix interrompido (sinal 9)".
  std::string ComoTerminou(const std::string& ferramenta) const;
};

// Roda o programa até o fim e devolve tudo o que imprimiu, convertido, com o código de saída.
// Levanta ErroIniciarProcesso, com o nome do programa e o motivo, quando ele não pode ser iniciado,
// e ErroInterrompido quando a pessoa interrompeu.
SaidaComando ExecutarComando(const std::string& programa, const std::vector<std::string>& argumentos,
                             const OpcoesExecucao& opcoes = {});

// As linhas do log que contêm "ERROR:", na ordem, unidas por CR LF. Levanta ErroSistema se o
// arquivo não existe ou não pode ser lido.
std::string LerErrosLog(const std::string& caminho);

// O texto de uma passagem do gbak que não saiu com código 0: as linhas "ERROR:" do log (que pode
// nem existir), senão o que ele imprimiu, senão como terminou.
std::string TextoDaFalha(const SaidaComando& saida, const std::string& log, const std::string& ferramenta);

// As linhas restauradas por tabela, lidas do log verboso de uma restauração do gbak
// ("restoring data for table X" seguido de "N records restored"), na ordem do log.
struct LinhasTabela
{
  std::string tabela;
  long long linhas = 0;
};
std::vector<LinhasTabela> LerLinhasRestauradas(const std::string& log);

// Apaga o arquivo, se existe, esperando que fique livre; levanta ErroSistema após 31 tentativas.
void ApagarComEspera(const std::string& caminho);
