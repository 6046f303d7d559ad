#pragma once
// Leitura das entradas de uma pasta, na ordem em que o sistema de arquivos as dá.
#include <cstdint>
#include <memory>
#include <string>

// Lê uma pasta de cada vez e a fecha ao ser destruído. Tamanho e data só são consultados
// quando pedidos: numa varredura grande a maioria das entradas não precisa deles.
class LeitorPasta
{
public:
  // Pasta com ou sem separador no fim; vazia lê a pasta corrente.
  explicit LeitorPasta(const std::string& pasta);
  ~LeitorPasta();
  LeitorPasta(const LeitorPasta&) = delete;
  LeitorPasta& operator=(const LeitorPasta&) = delete;

  // Falso quando a leitura não pôde começar (pasta inexistente, sem acesso).
  bool aberta() const;
  // Passa à próxima entrada ("." e ".." incluídas); falso no fim ou num erro de leitura.
  bool proxima();

  // Dados da entrada corrente.
  const std::string& nome() const;
  bool ehPasta() const;
  // Link para outra entrada (link simbólico, junção): uma pasta assim é listada, nunca percorrida.
  bool ehLink() const;
  // Os 32 bits baixos do tamanho em bytes. Tamanho e data de um link são os do alvo no POSIX
  // (os do próprio link quando o alvo não existe) e os que a enumeração dá no Windows.
  uint32_t tamanhoBaixo();
  // Última gravação em hora local, no formato DOS: data nos 16 bits altos, hora nos baixos;
  // 0 fora do intervalo que o formato representa (1980 a 2107).
  uint32_t dataHoraDos();

private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};
