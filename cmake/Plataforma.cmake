# Um arquivo por plataforma em plataforma/, escolhido aqui e não por #ifdef na lógica.
if(WIN32)
  set(SALVABASE_SUFIXO_PLATAFORMA win)
  set(SALVABASE_PLATAFORMA_LIBS advapi32 version)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
else()
  set(SALVABASE_SUFIXO_PLATAFORMA posix)
  set(SALVABASE_PLATAFORMA_LIBS ${CMAKE_DL_LIBS})
endif()
