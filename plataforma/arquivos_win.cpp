/*
 * Implements the same file operations with wide-character Win32 calls, converting each path with
 * Largo and converting results back with DeLargo. Most functions map onto one call whose nonzero
 * result becomes true, leaving the reason in the thread's last error. Owner, mode and umask
 * handling are no-ops here, and ProcurarNoPath always returns empty. SubstituirArquivo writes a
 * temporary file made by GetTempFileNameW and swaps it in with ReplaceFileW.
 */
#include "plataforma/arquivos.h"

#include "plataforma/caminhos.h"
#include "plataforma/erros.h"
#include "plataforma/largo_win.h"
#include "plataforma/processo.h"

#include <windows.h>

#include <algorithm>

const char kSeparadorPasta = '\\';
const char* const kSufixoExecutavel = ".exe";
const char* const kFimDeLinha = "\r\n";

namespace {
DWORD Atributos(const std::string& caminho)
{
  // INVALID_FILE_ATTRIBUTES marks a missing or inaccessible path for both existence checks.
  return GetFileAttributesW(Largo(caminho).c_str());
}
} // namespace

bool CopiarArquivo(const std::string& origem, const std::string& destino, bool falharSeExistir)
{
  return CopyFileW(Largo(origem).c_str(), Largo(destino).c_str(), falharSeExistir ? TRUE : FALSE) != 0;
}

bool MoverArquivo(const std::string& origem, const std::string& destino)
{
  return MoveFileW(Largo(origem).c_str(), Largo(destino).c_str()) != 0;
}

bool ApagarArquivo(const std::string& caminho)
{
  return DeleteFileW(Largo(caminho).c_str()) != 0;
}

bool ArquivoExiste(const std::string& caminho)
{
  const DWORD a = Atributos(caminho);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PastaExiste(const std::string& caminho)
{
  const DWORD a = Atributos(caminho);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string LerArquivoBinario(const std::string& caminho)
{
  // Sharing read and write lets the file be read while another process has it open for writing.
  HANDLE h = CreateFileW(Largo(caminho).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    LevantarUltimoErro("Não foi possível abrir o arquivo \"" + caminho + "\"");
  std::string dados;
  char buf[65536];
  for (;;) {
    DWORD lidos = 0;
    if (!ReadFile(h, buf, sizeof buf, &lidos, nullptr)) {
      const DWORD e = GetLastError();
      CloseHandle(h);
      throw ErroSistema(static_cast<int32_t>(e), "Não foi possível ler o arquivo \"" + caminho + "\"");
    }
    if (lidos == 0)
      break;
    dados.append(buf, lidos);
  }
  CloseHandle(h);
  return dados;
}

void Esperar(int milissegundos)
{
  Sleep(static_cast<DWORD>(milissegundos));
}

std::string PastaDoPrograma()
{
  // The buffer's 32768 wide characters cover the longest extended-length path. The string is cut
  // to the length the call returns, and the folder keeps its trailing separator; with no separator
  // the result is empty.
  std::wstring buf(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  buf.resize(n);
  const auto barra = buf.find_last_of(L"\\/");
  const std::wstring pasta = barra == std::wstring::npos ? std::wstring() : buf.substr(0, barra + 1);
  return DeLargo(pasta);
}

std::string ProcurarNoPath(const std::string&)
{
  return {};
}

bool EspacoLivre(const std::string& pasta, std::uint64_t& bytes)
{
  ULARGE_INTEGER livres{};
  // The first output is the space available to the caller, which reflects quotas. An empty folder
  // means the current one.
  if (!GetDiskFreeSpaceExW(Largo(pasta.empty() ? std::string(".") : pasta).c_str(), &livres, nullptr,
                           nullptr))
    return false;
  bytes = livres.QuadPart;
  return true;
}

bool TamanhoArquivo(const std::string& caminho, std::uint64_t& bytes)
{
  WIN32_FILE_ATTRIBUTE_DATA dados{};
  if (!GetFileAttributesExW(Largo(caminho).c_str(), GetFileExInfoStandard, &dados))
    return false;
  // The size arrives in two 32-bit halves: a high part of 1 and a low part of 0 give 4294967296.
  bytes = (static_cast<std::uint64_t>(dados.nFileSizeHigh) << 32) | dados.nFileSizeLow;
  return true;
}

bool PodeEscreverNaPasta(const std::string& pasta)
{
  // The name carries the process id so that concurrent runs do not collide. CREATE_NEW fails
  // rather than open an existing file.
  const std::string prova = (pasta.empty() ? std::string(".") : pasta) + "\\.salvabase-prova-" +
                            std::to_string(GetCurrentProcessId());
  // FILE_FLAG_DELETE_ON_CLOSE removes the probe when the handle closes, so no separate delete is
  // needed.
  HANDLE h = CreateFileW(Largo(prova).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(h);
  return true;
}

bool CopiarConteudo(const std::string& origem, const std::string& destino)
{
  // The interruption check runs once, before the copy. CopyFileW with TRUE fails if the
  // destination exists.
  VerificarInterrupcao();
  return CopyFileW(Largo(origem).c_str(), Largo(destino).c_str(), TRUE) != 0;
}

bool CopiarDonoEModo(const std::string&, const std::string&)
{
  return true;
}

int MascaraParaCriarComo(const std::string&)
{
  return -1;
}

std::string CaminhoReal(const std::string& caminho)
{
  const std::wstring largo = Largo(caminho);
  // Called with size 0, it returns the needed size including the terminator. The second call
  // returns the length without it, which the resize keeps. If the first call fails, the input is
  // returned unchanged.
  const DWORD n = GetFullPathNameW(largo.c_str(), 0, nullptr, nullptr);
  if (n == 0)
    return caminho;
  std::wstring buf(n, L'\0');
  const DWORD m = GetFullPathNameW(largo.c_str(), n, buf.data(), nullptr);
  buf.resize(m);
  return DeLargo(buf);
}

void SubstituirArquivo(const std::string& caminho, const std::string& conteudo)
{
  const std::wstring destino = Largo(caminho);
  const std::string pasta = PastaDoArquivo(caminho);
  // Na mesma pasta: a troca só é atômica dentro de um volume.
  wchar_t temporario[MAX_PATH + 1] = {};
  // With a unique value of 0, the call creates an empty file under a generated name, which is why
  // the open below uses TRUNCATE_EXISTING.
  if (GetTempFileNameW(Largo(pasta.empty() ? "." : pasta).c_str(), L"sbc", 0, temporario) == 0)
    LevantarUltimoErro("Não foi possível criar um arquivo temporário ao lado de \"" + caminho + "\"");
  // The last error is read before any cleanup call can overwrite it, and the temporary file is
  // deleted before throwing.
  const auto falhar = [&](HANDLE h, const std::string& contexto) {
    const DWORD e = GetLastError();
    if (h != INVALID_HANDLE_VALUE)
      CloseHandle(h);
    DeleteFileW(temporario);
    throw ErroSistema(static_cast<int32_t>(e), contexto);
  };
  HANDLE h =
      CreateFileW(temporario, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    falhar(h, "Não foi possível abrir o arquivo temporário");
  for (std::size_t feito = 0; feito < conteudo.size();) {
    DWORD escritos = 0;
    // Writes go in chunks of at most 1 MiB so that each length fits in a DWORD.
    const DWORD n = static_cast<DWORD>(std::min<std::size_t>(conteudo.size() - feito, 1u << 20));
    if (!WriteFile(h, conteudo.data() + feito, n, &escritos, nullptr))
      falhar(h, "Não foi possível gravar o arquivo temporário");
    feito += escritos;
  }
  if (!FlushFileBuffers(h))
    falhar(h, "Não foi possível gravar o arquivo temporário");
  CloseHandle(h);
  // ReplaceFileW dá ao novo os atributos, a segurança (o dono) e a data de criação do original.
  if (!ReplaceFileW(destino.c_str(), temporario, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
    falhar(INVALID_HANDLE_VALUE, "Não foi possível pôr o novo conteúdo no lugar de \"" + caminho + "\"");
}
