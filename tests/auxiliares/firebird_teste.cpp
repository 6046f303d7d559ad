/*
 * Helpers for tests on real Firebird databases. They count the rows of table T through isql, read
 * the page size straight from the database file, probe for a server on the loopback port 3050, and
 * copy a program with a real tool's version marker appended. None of them keeps state between
 * calls.
 */
#include "auxiliares/firebird_teste.h"

#include "plataforma/arquivos.h"
#include "plataforma/versao.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

long ContarLinhas(const std::string& caminho)
{
  // The query has no statement terminator of its own beyond the semicolon here, so isql runs it
  // and exits.
  const std::string saida = RodarIsql("SELECT COUNT(*) FROM T;\n", {caminho});
  // Saída: cabeçalho "COUNT", traços e o número.
  std::istringstream ss(saida);
  std::string palavra;
  long ultimo = -1;
  while (ss >> palavra) {
    char* fim = nullptr;
    const long v = std::strtol(palavra.c_str(), &fim, 10);
    // Only words that parse wholly as integers count, so the COUNT header and the dashes are
    // skipped. The last such word is the result, and -1 stays when there is none.
    if (fim && *fim == '\0' && !palavra.empty())
      ultimo = v;
  }
  // A failed statement gives -1 even when a number appeared earlier in the output.
  return saida.find("Statement failed") != std::string::npos ? -1 : ultimo;
}

unsigned TamanhoPagina(const std::string& banco)
{
  const std::string d = LerArquivoBinario(banco);
  // The page size is a little-endian 16-bit value at offsets 16 and 17: bytes 0x00, 0x20 give
  // 8192. at() throws on a file shorter than 18 bytes.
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
  // This is a blocking connect. The socket is closed whether or not it succeeded.
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0;
  ::close(s);
  return ok;
}

void CopiarComVersaoDe(const std::string& programa, const std::string& destino, const std::string& real)
{
  // The marker is delimited by NUL bytes and carries both results of ObterVersaoArquivo on the
  // real tool.
  const std::string marca = std::string(1, '\0') + "LI-V" + ObterVersaoArquivo(real, false) + " Firebird " +
                            ObterVersaoArquivo(real, true) + std::string(1, '\0');
  GravarArquivo(destino, LerArquivoBinario(programa) + marca);
  ::chmod(destino.c_str(), 0755);
}
