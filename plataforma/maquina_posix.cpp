/*
 * Reads total RAM and online processors from Linux, giving 0 and 1 on failure.
 */
#include "plataforma/maquina.h"

#include <sys/sysinfo.h>
#include <unistd.h>

std::uint64_t MemoriaFisicaTotal()
{
  struct sysinfo info
  {};
  if (::sysinfo(&info) != 0)
    return 0;
  // totalram vem em unidades de mem_unit bytes.
  return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

std::uint32_t ProcessadoresLogicos()
{
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  // A failing or zero count still reports one processor.
  return n > 0 ? static_cast<std::uint32_t>(n) : 1u;
}
