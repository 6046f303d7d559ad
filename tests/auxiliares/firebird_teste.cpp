#include "auxiliares/firebird_teste.h"

#include "plataforma/arquivos.h"
#include "wizard/executor.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string LiteralSql(const std::string& s)
{
  std::string r = "'";
  for (char c : s)
    r += (c == '\'') ? std::string("''") : std::string(1, c);
  return r + "'";
}

std::string Isql(const std::string& script, const std::vector<std::string>& argsExtras)
{
  PastaTemporaria tmp;
  const std::string arquivo = tmp / "script.sql";
  GravarArquivo(arquivo, script);
  std::vector<std::string> args = argsExtras;
  args.insert(args.end(), {"-q", "-i", arquivo});
  return ExecutarComando(ProcurarNoPath("isql-fb"), args);
}
} // namespace

void CriarBancoTeste(const std::string& caminho, int linhas, int tamanhoPagina)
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
  const std::string saida = Isql(sql.str(), {});
  if (!saida.empty() || !fs::exists(caminho))
    throw std::runtime_error("isql-fb não criou " + caminho + ": " + saida);
}

int DanificarPaginasDeDados(const std::string& caminho, int paginas)
{
  std::fstream f(caminho, std::ios::in | std::ios::out | std::ios::binary);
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
  std::mt19937 gerador(1);
  int feitas = 0;
  for (std::size_t p = 0; p + tamanho <= dados.size() && feitas < paginas; p += tamanho) {
    if (dados[p] != 5 || u16(p + 20) < 128)
      continue;
    const std::size_t slots = u16(p + 22);
    for (std::size_t i = 24; i < 24 + 4 * slots && i < tamanho; ++i)
      dados[p + i] = static_cast<char>(gerador() & 0xFF);
    ++feitas;
  }
  f.seekp(0);
  f.write(dados.data(), static_cast<std::streamsize>(dados.size()));
  return feitas;
}

long ContarLinhas(const std::string& caminho)
{
  const std::string saida = Isql("SELECT COUNT(*) FROM T;\n", {caminho});
  // Saída: cabeçalho "COUNT", traços e o número.
  std::istringstream ss(saida);
  std::string palavra;
  long ultimo = -1;
  while (ss >> palavra) {
    char* fim = nullptr;
    const long v = std::strtol(palavra.c_str(), &fim, 10);
    if (fim && *fim == '\0' && !palavra.empty())
      ultimo = v;
  }
  return saida.find("Statement failed") != std::string::npos ? -1 : ultimo;
}

unsigned TamanhoPagina(const std::string& banco)
{
  const std::string d = LerArquivoBinario(banco);
  return static_cast<unsigned char>(d.at(16)) | (static_cast<unsigned char>(d.at(17)) << 8);
}

bool ServidorNoAr()
{
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0)
    return false;
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_port = htons(3050);
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0;
  ::close(s);
  return ok;
}
