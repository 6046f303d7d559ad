// Filho de teste do executor: escreve bytes dados, mostra os argumentos recebidos ou o ambiente.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string DeHex(const char* hex)
{
  std::string bytes;
  for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
    bytes.push_back(static_cast<char>(std::strtoul(std::string(hex + i, 2).c_str(), nullptr, 16)));
  return bytes;
}

void Escrever(int fd, const std::string& bytes)
{
  std::size_t feito = 0;
  while (feito < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n <= 0)
      std::exit(3);
    feito += static_cast<std::size_t>(n);
  }
}

} // namespace

int main(int argc, char** argv)
{
  const std::string modo = argc > 1 ? argv[1] : "";
  if (modo == "hex" && argc > 2) {
    // hex BYTES [fd]: os bytes, na saída (1) ou no erro (2)
    for (int i = 2; i < argc; ++i) {
      const char* arg = argv[i];
      int fd = 1;
      if (std::strncmp(arg, "2:", 2) == 0)
        fd = 2, arg += 2;
      Escrever(fd, DeHex(arg));
    }
    return 0;
  }
  if (modo == "args") {
    // Um argumento por linha, entre colchetes, para ver onde começa e acaba cada um.
    std::string s;
    for (int i = 2; i < argc; ++i)
      s += "[" + std::string(argv[i]) + "]\n";
    Escrever(1, s);
    return 0;
  }
  if (modo == "env" && argc > 2) {
    const char* v = std::getenv(argv[2]);
    Escrever(1, v ? std::string(v) : std::string("(ausente)"));
    return 0;
  }
  if (modo == "stdin") {
    char c;
    const ssize_t n = ::read(0, &c, 1);
    Escrever(1, n == 0 ? "vazio" : "com dados");
    return 0;
  }
  if (modo == "repetir" && argc > 3) {
    // repetir N HEX: o mesmo bloco N vezes (para medir a captura).
    const long n = std::strtol(argv[2], nullptr, 10);
    const std::string bloco = DeHex(argv[3]);
    std::string grande;
    for (int i = 0; i < 64; ++i)
      grande += bloco;
    for (long i = 0; i < n / 64; ++i)
      Escrever(1, grande);
    for (long i = 0; i < n % 64; ++i)
      Escrever(1, bloco);
    return 0;
  }
  std::fprintf(stderr, "uso: escritor_bytes hex|args|env|stdin|repetir ...\n");
  return 2;
}
