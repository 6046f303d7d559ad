#pragma once
// Um arquivo temporário só deste processo, para o que não cabe na memória: nenhum outro programa o
// acha pelo nome (no POSIX ele sai da pasta logo ao ser criado; no Windows é apagado ao fechar), só o
// dono o lê, e ele some com o objeto ou com o processo.
#include <cstddef>
#include <cstdint>

class ArquivoTemporario
{
public:
  // Na pasta temporária do sistema. Levanta ErroSistema.
  ArquivoTemporario();
  ~ArquivoTemporario();
  ArquivoTemporario(const ArquivoTemporario&) = delete;
  ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

  // Grava no fim e devolve onde gravou. Levanta ErroSistema (disco cheio, por exemplo).
  std::uint64_t Acrescentar(const void* dados, std::size_t tamanho);
  // Lê exatamente `tamanho` bytes de `posicao`. Levanta ErroSistema.
  void Ler(std::uint64_t posicao, void* destino, std::size_t tamanho) const;
  std::uint64_t Tamanho() const { return tamanho_; }

private:
  std::intptr_t alca_ = -1; // descritor (POSIX) ou HANDLE (Windows)
  std::uint64_t tamanho_ = 0;
};
