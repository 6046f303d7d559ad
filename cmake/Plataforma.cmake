# Um arquivo por plataforma em plataforma/, escolhido aqui e não por #ifdef na lógica.
if(WIN32)
  set(SALVABASE_SUFIXO_PLATAFORMA win)
  set(SALVABASE_PLATAFORMA_LIBS advapi32 version)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
else()
  set(SALVABASE_SUFIXO_PLATAFORMA posix)
  set(SALVABASE_PLATAFORMA_LIBS ${CMAKE_DL_LIBS})
endif()

set(SALVABASE_PLATAFORMA_FONTES)
foreach(modulo erros arquivos processo instalacao pasta texto terminal versao)
  list(APPEND SALVABASE_PLATAFORMA_FONTES plataforma/${modulo}_${SALVABASE_SUFIXO_PLATAFORMA}.cpp)
endforeach()

# Arquitetura multiarch do Debian (x86_64-linux-gnu), onde o pacote do Firebird instala a raiz.
if(NOT WIN32)
  set(SALVABASE_MULTIARCH "${CMAKE_LIBRARY_ARCHITECTURE}")
  set_property(SOURCE plataforma/instalacao_posix.cpp plataforma/versao_posix.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS SALVABASE_MULTIARCH="${SALVABASE_MULTIARCH}")
endif()
