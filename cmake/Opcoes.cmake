include(GNUInstallDirs)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

option(SALVABASE_TESTES "Compilar os testes (GoogleTest/CTest)" ON)
# O BUILD_TESTING=OFF de costume do CMake vale o mesmo que SALVABASE_TESTES=OFF.
if(DEFINED BUILD_TESTING AND NOT BUILD_TESTING)
  set(SALVABASE_TESTES OFF)
endif()
option(SALVABASE_BENCH "Compilar os benchmarks" ON)
# Não há Qt para Windows no Debian: a compilação cruzada leva só o núcleo e o console.
if(WIN32)
  option(SALVABASE_GUI "Compilar os programas com janela (Qt 6)" OFF)
else()
  option(SALVABASE_GUI "Compilar os programas com janela (Qt 6)" ON)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
endif()
