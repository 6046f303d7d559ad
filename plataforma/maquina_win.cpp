/*
 * Reads total physical memory and processor count from Windows.
 */
#include "plataforma/maquina.h"

#include <windows.h>

std::uint64_t MemoriaFisicaTotal()
{
  MEMORYSTATUSEX estado{};
  // GlobalMemoryStatusEx needs dwLength set first.
  estado.dwLength = sizeof estado;
  if (!GlobalMemoryStatusEx(&estado))
    return 0;
  return estado.ullTotalPhys;
}

std::uint32_t ProcessadoresLogicos()
{
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors;
}
