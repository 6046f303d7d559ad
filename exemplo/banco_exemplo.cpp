/*
 * Builds real sample Firebird databases and then damages them. RodarIsql writes the script to a
 * temporary file of its own, runs isql-fb with the caller's arguments followed by "-q -i file",
 * returns what it printed, and removes the file on return. CriarBancoExemplo generates the script
 * that creates table T and fills it inside an EXECUTE BLOCK. DanificarPaginasDeDados reads the
 * whole file into memory, overwrites the slot arrays of the selected data pages, and writes the
 * file back.
 */
#include "exemplo/banco_exemplo.h"

#include "plataforma/arquivos.h"
#include "wizard/executor.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string LiteralSql(const std::string& s)
{
  // Each single quote is doubled: d'agua becomes 'd''agua'.
  std::string r = "'";
  for (char c : s)
    r += (c == '\'') ? std::string("''") : std::string(1, c);
  return r + "'";
}

// Um arquivo temporário só deste processo, apagado ao sair do escopo.
class ScriptTemporario
{
public:
  explicit ScriptTemporario(const std::string& conteudo)
  {
    std::string modelo = (fs::temp_directory_path() / "salvabase-XXXXXX.sql").string();
    // mkstemps replaces the XXXXXX part and keeps the 4-character ".sql" suffix.
    const int fd = ::mkstemps(modelo.data(), 4);
    if (fd < 0)
      throw std::runtime_error("não foi possível criar um script temporário");
    caminho_ = modelo;
    // A single write call; any short write counts as a failure.
    const bool gravou =
        ::write(fd, conteudo.data(), conteudo.size()) == static_cast<ssize_t>(conteudo.size());
    ::close(fd);
    if (!gravou)
      throw std::runtime_error("não foi possível gravar " + caminho_);
  }
  ~ScriptTemporario() { std::remove(caminho_.c_str()); }
  ScriptTemporario(const ScriptTemporario&) = delete;
  ScriptTemporario& operator=(const ScriptTemporario&) = delete;
  const std::string& caminho() const { return caminho_; }

private:
  std::string caminho_;
};

} // namespace

std::string RodarIsql(const std::string& script, const std::vector<std::string>& argumentos)
{
  const ScriptTemporario arquivo(script);
  std::vector<std::string> args = argumentos;
  // The script options go after the caller's arguments, so the caller's options come first on the
  // command line.
  args.insert(args.end(), {"-q", "-i", arquivo.caminho()});
  // arquivo lives until this function returns, so the script still exists while isql-fb reads it.
  return ExecutarComando(ProcurarNoPath("isql-fb"), args).texto;
}

void CriarBancoExemplo(const std::string& caminho, int linhas, int tamanhoPagina)
{
  std::ostringstream sql;
  sql << "SET SQL DIALECT 3;\n"
      << "CREATE DATABASE " << LiteralSql(caminho) << " USER 'SYSDBA' PAGE_SIZE " << tamanhoPagina << ";\n"
      << "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(200));\n"
      << "COMMIT;\nSET TERM ^;\n"
      << "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " << linhas
      << ") DO BEGIN INSERT INTO T VALUES (:I, 'linha numero ' || :I || "
         "' com algum texto para ocupar espaco na pagina'); I = I + 1; END END^\n"
      << "SET TERM ;^\nCOMMIT;\n";
  const std::string saida = RodarIsql(sql.str());
  // Any printed output counts as a failure, and so does a file that was not created.
  if (!saida.empty() || !fs::exists(fs::u8path(caminho)))
    throw std::runtime_error("isql-fb não criou " + caminho + ": " + saida);
}

int DanificarPaginasDeDados(const std::string& caminho, int paginas)
{
  std::fstream f(fs::u8path(caminho), std::ios::in | std::ios::out | std::ios::binary);
  std::string dados((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto u16 = [&](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(dados[i]) |
                                 (static_cast<unsigned char>(dados[i + 1]) << 8));
  };
  // Cabeçalho: tamanho da página no byte 16. Página de dados: tipo 5 no byte 0, relação no 20,
  // número de slots no 22 e os slots (posição, tamanho) a partir do 24.
  const std::size_t tamanho = u16(16);
  if (tamanho < 1024)
    throw std::runtime_error("cabeçalho inválido em " + caminho);
  // The fixed seed means the same file and page count always produce the same damage.
  std::mt19937 gerador(1);
  int feitas = 0;
  // Only whole pages are visited, and the scan stops once the requested number has been damaged.
  for (std::size_t p = 0; p + tamanho <= dados.size() && feitas < paginas; p += tamanho) {
    // Pages are skipped unless their type byte is 5 and their relation number is at least 128.
    if (dados[p] != 5 || u16(p + 20) < 128)
      continue;
    const std::size_t slots = u16(p + 22);
    // Each slot takes 4 bytes, so 10 slots overwrite bytes 24 to 63 of the page; writing also
    // stops at the page size.
    for (std::size_t i = 24; i < 24 + 4 * slots && i < tamanho; ++i)
      dados[p + i] = static_cast<char>(gerador() & 0xFF);
    ++feitas;
  }
  // The whole buffer is written back, including pages that were left untouched.
  f.seekp(0);
  f.write(dados.data(), static_cast<std::streamsize>(dados.size()));
  return feitas;
}
