#pragma once
// Processo filho com saída e erro num só canal, entrada vazia e sem console visível.
#include "plataforma/erros.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct VariavelAmbiente
{
  std::string nome;
  std::string valor;
};

using AoLerBloco = std::function<void(const char* dados, std::size_t tamanho)>;

// O programa não pôde ser iniciado (não existe, não é executável...).
class ErroIniciarProcesso : public ErroSistema
{
public:
  using ErroSistema::ErroSistema;
};

// A pessoa pediu para interromper (Ctrl-C, fechar a janela): a ferramenta foi parada.
class ErroInterrompido : public std::runtime_error
{
public:
  ErroInterrompido()
      : std::runtime_error("Interrompido")
  {
  }
};

// Como o filho terminou: o código de saída ou, no POSIX, o sinal que o matou (0 quando saiu).
struct FimProcesso
{
  int codigo = 0;
  int sinal = 0;
};

// Tamanho dos blocos lidos do canal do filho.
constexpr std::size_t kTamanhoBloco = 1024;

// Sem máscara: os arquivos que o filho cria seguem a do processo.
constexpr int kSemMascara = -1;

// Roda o programa com os argumentos (cada um chega ao filho inteiro, sem shell), acrescenta
// ambienteExtra ao ambiente herdado, entrega cada bloco lido a aoLer até o fim do canal e só
// então espera o filho terminar. O filho e os seus filhos formam um grupo (um job no Windows) que
// uma interrupção para de uma vez. mascaraCriacao (POSIX) é a umask com que o filho cria arquivos.
// Levanta ErroIniciarProcesso quando o programa não pode ser iniciado e ErroInterrompido, depois
// de o filho terminar, quando uma interrupção foi pedida.
FimProcesso ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                             const std::vector<VariavelAmbiente>& ambienteExtra, const AoLerBloco& aoLer,
                             int mascaraCriacao = kSemMascara);

// Pede a interrupção: a ferramenta que estiver rodando é parada (o grupo todo) e a próxima que
// fosse iniciada não é. Pode ser chamada de um tratador de sinal ou de outra thread.
void PedirInterrupcao();
bool InterrupcaoPedida();
// Levanta ErroInterrompido quando uma interrupção foi pedida.
void VerificarInterrupcao();
// Uma nova ação começa sem a interrupção da anterior.
void LimparInterrupcao();

// Valor de uma variável do ambiente deste processo, em UTF-8; falso quando ela não existe.
bool LerVariavelAmbiente(const std::string& nome, std::string& valor);
