// Filho de teste do executor: escreve bytes dados, mostra os argumentos recebidos ou o ambiente.
#include "plataforma/processo.h"
#include "plataforma/terminal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string DeHex(const std::string& hex)
{
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
  return bytes;
}

void Escrever(FILE* f, const std::string& bytes)
{
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
    std::exit(3);
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
  // Bytes exatos: sem o modo texto, que trocaria LF por CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const std::vector<std::string> args = ArgumentosUtf8(argc, argv);
  const std::string modo = args.empty() ? "" : args[0];
  if (modo == "hex" && args.size() > 1) {
    // hex BYTES...: cada argumento vai para a saída, ou para o erro com o prefixo "2:".
    for (std::size_t i = 1; i < args.size(); ++i) {
      const bool erro = args[i].rfind("2:", 0) == 0;
      Escrever(erro ? stderr : stdout, DeHex(erro ? args[i].substr(2) : args[i]));
    }
    return 0;
  }
  if (modo == "args") {
    // Um argumento por linha, entre colchetes, para ver onde começa e acaba cada um.
    std::string s;
    for (std::size_t i = 1; i < args.size(); ++i)
      s += "[" + args[i] + "]\n";
    Escrever(stdout, s);
    return 0;
  }
  if (modo == "env" && args.size() > 1) {
    std::string v;
    Escrever(stdout, LerVariavelAmbiente(args[1], v) ? v : std::string("(ausente)"));
    return 0;
  }
  if (modo == "stdin") {
    char c;
    Escrever(stdout, std::fread(&c, 1, 1, stdin) == 0 ? "vazio" : "com dados");
    return 0;
  }
  if (modo == "repetir" && args.size() > 2) {
    // repetir N HEX: o mesmo bloco N vezes (para medir a captura).
    const long n = std::strtol(args[1].c_str(), nullptr, 10);
    const std::string bloco = DeHex(args[2]);
    for (long i = 0; i < n; ++i)
      std::fwrite(bloco.data(), 1, bloco.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 3;
  }
  std::fprintf(stderr, "uso: escritor_bytes hex|args|env|stdin|repetir ...\n");
  return 2;
}
