# PE com recurso de versão para os testes de versão no Windows, feitos na compilação: sob o Wine
# não há windres. São os mesmos que test_versao.cpp gera sozinho no Linux; as versões daqui têm de
# ser as da tabela de lá (tests/plataforma/test_versao.cpp).
set(FIXTURES_VERSAO ${CMAKE_CURRENT_BINARY_DIR}/fixtures_versao)
function(gravar_rc_de_versao nome versao produto)
  file(WRITE ${FIXTURES_VERSAO}/${nome}.rc "1 VERSIONINFO
FILEVERSION ${versao}
PRODUCTVERSION ${produto}
BEGIN
 BLOCK \"StringFileInfo\"
 BEGIN
  BLOCK \"040904E4\"
  BEGIN
   VALUE \"FileVersion\", \"7.7.7.7\"
  END
 END
 BLOCK \"VarFileInfo\"
 BEGIN
  VALUE \"Translation\", 0x409, 1252
 END
END
2 RCDATA
BEGIN
 \"abc\"
END
3 MEUTIPO
BEGIN
 \"xyz\"
END
")
endfunction()
gravar_rc_de_versao(exe "3,0,11,33637" "9,8,7,6")
gravar_rc_de_versao(dll "65535,1,0,65534" "1,2,3,4")
gravar_rc_de_versao(pe32 "2,5,9,27139" "4,0,0,1")
file(WRITE ${FIXTURES_VERSAO}/sem_versao.rc "2 RCDATA\nBEGIN\n \"abc\"\nEND\n")
set(PE_VERSAO com_versao.exe com_versao.dll com_versao_pe32.dll sem_versao.dll sem_recurso.exe)
list(TRANSFORM PE_VERSAO PREPEND ${FIXTURES_VERSAO}/)
add_custom_command(OUTPUT ${PE_VERSAO}
  COMMAND ${CMAKE_RC_COMPILER} -O coff -i exe.rc -o exe.o
  COMMAND ${CMAKE_RC_COMPILER} -O coff -i dll.rc -o dll.o
  COMMAND ${CMAKE_RC_COMPILER} -O coff -i pe32.rc -o pe32.o
  COMMAND ${CMAKE_RC_COMPILER} -O coff -i sem_versao.rc -o sem_versao.o
  COMMAND ${CMAKE_LINKER} -e 0 exe.o -o com_versao.exe
  COMMAND ${CMAKE_LINKER} --dll -e 0 dll.o -o com_versao.dll
  COMMAND ${CMAKE_LINKER} --dll -e 0 sem_versao.o -o sem_versao.dll
  # PE32: este ld só liga PE32+; o objcopy converte a DLL.
  COMMAND ${CMAKE_LINKER} --dll -e 0 pe32.o -o pe32_64.dll
  COMMAND ${CMAKE_OBJCOPY} -O pei-i386 pe32_64.dll com_versao_pe32.dll
  # Um objeto só de dados: o PE sai sem seção de recursos.
  COMMAND ${CMAKE_OBJCOPY} -I binary -O pe-x86-64 -B i386:x86-64 exe.rc dados.o
  COMMAND ${CMAKE_LINKER} -e 0 dados.o -o sem_recurso.exe
  DEPENDS ${FIXTURES_VERSAO}/exe.rc ${FIXTURES_VERSAO}/dll.rc ${FIXTURES_VERSAO}/pe32.rc
          ${FIXTURES_VERSAO}/sem_versao.rc
  WORKING_DIRECTORY ${FIXTURES_VERSAO}
  COMMENT "PE de teste com recurso de versão"
  VERBATIM)
add_custom_target(fixtures_versao DEPENDS ${PE_VERSAO})
