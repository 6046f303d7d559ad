// Um gbak que roda o gbak de verdade (do PATH) e, numa restauração, acusa um erro depois dela: a
// restauração "falha" com o banco novo escrito. O teste lhe acrescenta a marca de versão do gbak real.
#include "plataforma/processo.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  ExecutarProcesso("gbak", args, {}, [](const char* d, std::size_t n) { std::fwrite(d, 1, n, stdout); });
  for (const auto& a : args)
    if (a == "-c")
      std::printf("gbak: ERROR:falha do teste\n");
  return 0;
}
