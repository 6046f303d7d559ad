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

// Tamanho dos blocos lidos do canal do filho.
constexpr std::size_t kTamanhoBloco = 1024;

// Roda o programa com os argumentos (cada um chega ao filho inteiro, sem shell), acrescenta
// ambienteExtra ao ambiente herdado, entrega cada bloco lido a aoLer até o fim do canal e só
// então espera o filho terminar; devolve o código de saída. Levanta ErroIniciarProcesso quando o
// programa não pode ser iniciado.
int ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::vector<VariavelAmbiente>& ambienteExtra, const AoLerBloco& aoLer);

// Valor de uma variável do ambiente deste processo, em UTF-8; falso quando ela não existe.
bool LerVariavelAmbiente(const std::string& nome, std::string& valor);
