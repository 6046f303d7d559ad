/*
 * Implements the file operations with POSIX and Linux calls. Most functions report failure through
 * a false result with errno set, while the readers and SubstituirArquivo throw. CopiarConteudo and
 * CopiarDonoEModo give the target the source's owner and mode, tolerating EPERM when the process
 * may not change the owner. SubstituirArquivo writes a sibling temporary file and renames it over
 * the target. CopiarBytes, the only internal helper, moves bytes in chunks and polls
 * InterrupcaoPedida between them.
 */
#include "plataforma/arquivos.h"

#include "plataforma/caminhos.h"
#include "plataforma/erros.h"
#include "plataforma/processo.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

const char kSeparadorPasta = '/';
const char* const kSufixoExecutavel = "";
const char* const kFimDeLinha = "\n";

bool CopiarArquivo(const std::string& origem, const std::string& destino, bool falharSeExistir)
{
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto opcao = falharSeExistir ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  const bool ok = fs::copy_file(fs::u8path(origem), fs::u8path(destino), opcao, ec);
  if (!ok) {
    // An unsuccessful copy that carries no error code, which copy_file gives when it declines to
    // copy, is reported as EEXIST.
    DefinirUltimoErro(ec ? ec.value() : EEXIST);
    return false;
  }
  // A cópia guarda a data de gravação da origem, como CopyFileW.
  struct stat st;
  // Timestamps are copied on a best-effort basis: a failing stat or utimensat leaves the copy in
  // place and the function still returns true.
  if (::stat(origem.c_str(), &st) == 0) {
    const struct timespec tempos[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, destino.c_str(), tempos, 0);
  }
  return true;
}

bool MoverArquivo(const std::string& origem, const std::string& destino)
{
  // rename() sobrescreveria o destino; MoveFileW não.
  if (::renameat2(AT_FDCWD, origem.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  // Only the errors that mean the flag is unsupported fall back; any other failure, EEXIST
  // included, keeps renameat2's errno.
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // Sistema de arquivos sem RENAME_NOREPLACE: link + unlink também nunca sobrescreve.
  if (::link(origem.c_str(), destino.c_str()) != 0)
    return false;
  // If the source cannot be unlinked, the new link is removed and the unlink errno is restored, so
  // the file keeps only its old name.
  if (::unlink(origem.c_str()) != 0) {
    const int e = errno;
    ::unlink(destino.c_str());
    errno = e;
    return false;
  }
  return true;
}

bool ApagarArquivo(const std::string& caminho)
{
  return ::unlink(caminho.c_str()) == 0;
}

bool ArquivoExiste(const std::string& caminho)
{
  struct stat st;
  return ::stat(caminho.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool PastaExiste(const std::string& caminho)
{
  struct stat st;
  return ::stat(caminho.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string LerArquivoBinario(const std::string& caminho)
{
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    LevantarUltimoErro("Não foi possível abrir o arquivo \"" + caminho + "\"");
  std::string dados;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // An interrupted read is retried. A real error closes the descriptor before throwing with the
    // saved errno.
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      throw ErroSistema(e, "Não foi possível ler o arquivo \"" + caminho + "\"");
    }
    if (n == 0)
      break;
    dados.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return dados;
}

void Esperar(int milissegundos)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

std::string PastaDoPrograma()
{
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return "./";
  std::string pasta = exe.parent_path().u8string();
  if (pasta.empty() || pasta.back() != '/')
    pasta += '/';
  return pasta;
}

std::string ProcurarNoPath(const std::string& nome)
{
  const char* path = std::getenv("PATH");
  std::string pastas = path ? path : "";
  std::size_t inicio = 0;
  // Using <= also visits the entry after a trailing colon. An unset PATH becomes one empty entry
  // that is skipped, so the result is empty.
  while (inicio <= pastas.size()) {
    std::size_t fim = pastas.find(':', inicio);
    if (fim == std::string::npos)
      fim = pastas.size();
    const std::string pasta = pastas.substr(inicio, fim - inicio);
    inicio = fim + 1;
    // Uma entrada vazia do PATH seria a pasta atual: não procuramos ferramentas ali.
    if (pasta.empty())
      continue;
    const std::string c = pasta + "/" + nome;
    if (ArquivoExiste(c) && ::access(c.c_str(), X_OK) == 0)
      return c;
  }
  return {};
}

bool EspacoLivre(const std::string& pasta, std::uint64_t& bytes)
{
  struct statvfs vfs;
  if (::statvfs(pasta.c_str(), &vfs) != 0)
    return false;
  // f_bavail counts the blocks available to unprivileged users, in units of f_frsize.
  bytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return true;
}

bool TamanhoArquivo(const std::string& caminho, std::uint64_t& bytes)
{
  struct stat st;
  if (::stat(caminho.c_str(), &st) != 0)
    return false;
  bytes = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool PodeEscreverNaPasta(const std::string& pasta)
{
  std::string modelo = (pasta.empty() ? std::string(".") : pasta) + "/.salvabase-prova-XXXXXX";
  // mkstemp replaces XXXXXX with a unique suffix and creates the file exclusively, so no existing
  // file is touched. The probe is removed at once.
  const int fd = ::mkstemp(modelo.data());
  if (fd < 0)
    return false;
  ::close(fd);
  ::unlink(modelo.c_str());
  return true;
}

namespace {

// Copia o resto por copy_file_range (ou read/write onde ele não serve), olhando a interrupção entre
// os pedaços: um banco grande leva minutos.
bool CopiarBytes(int de, int para)
{
  // copy_file_range moves up to 64 MiB per call and the read/write fallback moves 1 MiB, so the
  // interruption check runs once per chunk. An interruption returns false with errno set to EINTR.
  constexpr std::size_t kPedaco = 64u << 20;
  bool semCopyFileRange = false;
  std::string buf;
  for (;;) {
    if (InterrupcaoPedida())
      return errno = EINTR, false;
    ssize_t n = -1;
    if (!semCopyFileRange) {
      n = ::copy_file_range(de, nullptr, para, nullptr, kPedaco, 0);
      // These errors mean the call cannot serve this pair of files. The continue retries the same
      // chunk with read/write, which starts where copy_file_range left the shared file offsets.
      if (n < 0 && (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP)) {
        semCopyFileRange = true;
        continue;
      }
    } else {
      buf.resize(1u << 20);
      n = ::read(de, buf.data(), buf.size());
      for (ssize_t escritos = 0; n > 0 && escritos < n;) {
        const ssize_t w = ::write(para, buf.data() + escritos, static_cast<std::size_t>(n - escritos));
        if (w < 0 && errno != EINTR)
          return false;
        escritos += w > 0 ? w : 0;
      }
    }
    if (n == 0)
      return true;
    if (n < 0 && errno != EINTR)
      return false;
  }
}

} // namespace

bool CopiarConteudo(const std::string& origem, const std::string& destino)
{
  const int de = ::open(origem.c_str(), O_RDONLY | O_CLOEXEC);
  if (de < 0)
    return false;
  struct stat st;
  if (::fstat(de, &st) != 0) {
    const int e = errno;
    ::close(de);
    return errno = e, false;
  }
  // O_EXCL makes the open fail if the destination exists, and mode 0600 keeps the partial copy
  // private until the source mode is applied.
  const int para = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (para < 0) {
    const int e = errno;
    ::close(de);
    return errno = e, false;
  }
  // Um reflink não ocupa espaço e sai na hora; sem ele, os bytes.
  bool ok = ::ioctl(para, FICLONE, de) == 0 || CopiarBytes(de, para);
  int e = errno;
  // A chown failing with EPERM is tolerated, so an unprivileged process stays the owner and the
  // copy still succeeds.
  if (ok) {
    // Dono primeiro: chown tira os bits de setuid que o chmod depois põe de volta.
    if (::fchown(para, st.st_uid, st.st_gid) != 0 && errno != EPERM)
      ok = false, e = errno;
    ::fchmod(para, st.st_mode & 07777);
    const struct timespec tempos[2] = {st.st_atim, st.st_mtim};
    ::futimens(para, tempos);
    if (ok && ::fsync(para) != 0)
      ok = false, e = errno;
  }
  if (::close(para) != 0 && ok)
    ok = false, e = errno;
  ::close(de);
  // On failure the partial destination is removed. errno is set from e only after
  // VerificarInterrupcao, so the caller sees the first failure.
  if (!ok) {
    ::unlink(destino.c_str());
    VerificarInterrupcao();
    errno = e;
  }
  return ok;
}

bool CopiarDonoEModo(const std::string& modelo, const std::string& alvo)
{
  struct stat st;
  if (::stat(modelo.c_str(), &st) != 0)
    return false;
  if (::chown(alvo.c_str(), st.st_uid, st.st_gid) != 0 && errno != EPERM)
    return false;
  return ::chmod(alvo.c_str(), st.st_mode & 07777) == 0;
}

int MascaraParaCriarComo(const std::string& modelo)
{
  struct stat st;
  if (::stat(modelo.c_str(), &st) != 0)
    return -1;
  // umask can only be read by setting it, so it is set to 0 and restored at once. Example: a model
  // at 0640 with umask 022 gives 026, so a file requested as 0666 is created as 0640.
  const mode_t atual = ::umask(0);
  ::umask(atual);
  // O que o banco não deixa ler ou escrever, o backup e o log também não deixam.
  return static_cast<int>((~st.st_mode & 0666) | atual);
}

std::string CaminhoReal(const std::string& caminho)
{
  char buf[PATH_MAX];
  if (::realpath(caminho.c_str(), buf))
    return buf;
  // Um arquivo que ainda não existe: a pasta real e o nome.
  const auto barra = caminho.rfind('/');
  // A path with no slash uses the current directory, and a slash at index 0 keeps "/" as the
  // folder.
  const std::string pasta = barra == std::string::npos ? "." : caminho.substr(0, barra == 0 ? 1 : barra);
  const std::string nome = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
  if (!::realpath(pasta.c_str(), buf))
    return caminho;
  const std::string real = buf;
  return real == "/" ? "/" + nome : real + "/" + nome;
}

void SubstituirArquivo(const std::string& caminho, const std::string& conteudo)
{
  struct stat original;
  if (::stat(caminho.c_str(), &original) != 0)
    LevantarUltimoErro("Não foi possível ler os dados de \"" + caminho + "\"");
  // Na mesma pasta: o rename só é atômico dentro de um sistema de arquivos.
  std::string temporario = PastaDoArquivo(caminho) + "." + NomeDoArquivo(caminho) + ".XXXXXX";
  // mkostemp creates the temporary file with mode 0600. The lambda below closes and removes it on
  // any later failure, and it throws with the errno captured before cleanup.
  const int fd = ::mkostemp(temporario.data(), O_CLOEXEC);
  if (fd < 0)
    LevantarUltimoErro("Não foi possível criar um arquivo temporário ao lado de \"" + caminho + "\"");
  const auto falhar = [&](const std::string& contexto) {
    const int e = errno;
    ::close(fd);
    ::unlink(temporario.c_str());
    throw ErroSistema(e, contexto);
  };
  for (std::size_t feito = 0; feito < conteudo.size();) {
    const ssize_t n = ::write(fd, conteudo.data() + feito, conteudo.size() - feito);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      falhar("Não foi possível gravar \"" + temporario + "\"");
    feito += static_cast<std::size_t>(n);
  }
  // The mode is set first. The owner is changed only when it differs from the process's effective
  // ids, and a failed change aborts the whole replacement.
  if (::fchmod(fd, original.st_mode & 07777) != 0)
    falhar("Não foi possível dar ao novo \"" + caminho + "\" o modo do original");
  // Sem poder manter o dono, o arquivo trocaria de dono: melhor não trocar nada.
  if ((original.st_uid != ::geteuid() || original.st_gid != ::getegid()) &&
      ::fchown(fd, original.st_uid, original.st_gid) != 0)
    falhar("Não foi possível dar ao novo \"" + caminho + "\" o dono do original");
  if (::fsync(fd) != 0)
    falhar("Não foi possível gravar \"" + temporario + "\"");
  ::close(fd);
  // rename swaps the name atomically. On failure the temporary file is removed and the original
  // stays unchanged.
  if (::rename(temporario.c_str(), caminho.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporario.c_str());
    throw ErroSistema(e, "Não foi possível pôr \"" + temporario + "\" no lugar de \"" + caminho + "\"");
  }
  // A troca de nomes também precisa chegar ao disco.
  const std::string pasta = PastaDoArquivo(caminho);
  // Syncing the directory is best effort: if it cannot be opened or synced, nothing is raised.
  const int fdPasta = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdPasta >= 0) {
    ::fsync(fdPasta);
    ::close(fdPasta);
  }
}
