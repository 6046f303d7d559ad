/*
 * Temporary file for Windows. GetTempFileNameW reserves a unique name, and CreateFileW reopens it
 * unshared and delete-on-close; the HANDLE is stored in alca_ as an integer. Reads and writes pass
 * an explicit offset through OVERLAPPED on a synchronous handle, in chunks of at most
 * kMaximoPorChamada.
 */
#include "plataforma/temporario.h"

#include "plataforma/erros.h"

#include <windows.h>

#include <algorithm>

namespace {
HANDLE Alca(std::intptr_t a)
{
  return reinterpret_cast<HANDLE>(a);
}

// Cada chamada do Windows lê ou grava no máximo 4 GiB - 1.
constexpr std::size_t kMaximoPorChamada = 1u << 30;

OVERLAPPED Posicao(std::uint64_t posicao)
{
  OVERLAPPED o{};
  // Splits the 64-bit offset into the two DWORD halves OVERLAPPED expects; for example,
  // 0x100000005 gives Offset 5 and OffsetHigh 1.
  o.Offset = static_cast<DWORD>(posicao & 0xFFFFFFFFu);
  o.OffsetHigh = static_cast<DWORD>(posicao >> 32);
  return o;
}
} // namespace

ArquivoTemporario::ArquivoTemporario()
{
  wchar_t pasta[MAX_PATH + 1];
  wchar_t nome[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, pasta);
  // GetTempPathW returns the length it needs when the buffer is too small, so n > MAX_PATH also
  // counts as failure. With 0 as the unique value, GetTempFileNameW creates the empty file.
  if (n == 0 || n > MAX_PATH || GetTempFileNameW(pasta, L"sbt", 0, nome) == 0)
    LevantarUltimoErro("Arquivo temporário");
  // Sem compartilhamento e apagado ao fechar: nenhum outro processo o abre, e nada sobra.
  const HANDLE h = CreateFileW(nome, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The error is saved first, because DeleteFileW, which removes the empty file left by
    // GetTempFileNameW, changes the last error.
    const DWORD erro = GetLastError();
    DeleteFileW(nome);
    DefinirUltimoErro(static_cast<int32_t>(erro));
    LevantarUltimoErro("Arquivo temporário");
  }
  alca_ = reinterpret_cast<std::intptr_t>(h);
}

ArquivoTemporario::~ArquivoTemporario()
{
  if (alca_ != -1)
    CloseHandle(Alca(alca_));
}

std::uint64_t ArquivoTemporario::Acrescentar(const void* dados, std::size_t tamanho)
{
  const std::uint64_t inicio = tamanho_;
  const char* p = static_cast<const char*>(dados);
  std::size_t feito = 0;
  while (feito < tamanho) {
    OVERLAPPED o = Posicao(inicio + feito);
    DWORD n = 0;
    // A chunk of 1 GiB always fits in the DWORD that WriteFile takes.
    const DWORD pedido = static_cast<DWORD>(std::min(tamanho - feito, kMaximoPorChamada));
    // A write of zero bytes would make the loop spin forever, so it is treated as a failure.
    if (!WriteFile(Alca(alca_), p + feito, pedido, &n, &o) || n == 0)
      LevantarUltimoErro("Gravação no arquivo temporário");
    feito += n;
  }
  tamanho_ += tamanho;
  return inicio;
}

void ArquivoTemporario::Ler(std::uint64_t posicao, void* destino, std::size_t tamanho) const
{
  char* p = static_cast<char*>(destino);
  std::size_t feito = 0;
  while (feito < tamanho) {
    OVERLAPPED o = Posicao(posicao + feito);
    DWORD n = 0;
    const DWORD pedido = static_cast<DWORD>(std::min(tamanho - feito, kMaximoPorChamada));
    if (!ReadFile(Alca(alca_), p + feito, pedido, &n, &o))
      LevantarUltimoErro("Leitura do arquivo temporário");
    if (n == 0) {
      DefinirUltimoErro(ERROR_HANDLE_EOF);
      LevantarUltimoErro("Leitura do arquivo temporário além do fim");
    }
    feito += n;
  }
}
