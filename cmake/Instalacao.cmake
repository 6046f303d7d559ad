# Instalação (cmake --install) e o pacote do Debian (cpack -G DEB).
#
# Instalado, nenhum programa grava sob o prefixo: os dados só de leitura ficam em share/salvabase
# (a presença dessa pasta é o que diz ao programa que ele está instalado), a configuração em
# /etc/salvabase (em <prefixo>/etc/salvabase fora de /usr) e o que ele grava vai para uma pasta do
# usuário (plataforma/pastas.h).
include(GNUInstallDirs)
if(WIN32)
  return()
endif()

set(SALVABASE_PROGRAMAS salvabase-cli salvabase execomando)
foreach(programa IN LISTS SALVABASE_PROGRAMAS)
  if(TARGET ${programa})
    install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# As bibliotecas UDF que o instalador de UDFs copia para o servidor: a pasta vai, vazia até que a
# aplicação ponha as suas.
set(SALVABASE_PASTA_UDF ${PROJECT_BINARY_DIR}/instalar/udf_linux64)
file(MAKE_DIRECTORY ${SALVABASE_PASTA_UDF})
install(DIRECTORY ${SALVABASE_PASTA_UDF} DESTINATION ${CMAKE_INSTALL_DATADIR}/salvabase)

# A configuração: em /etc sob /usr (o pacote), senão sob o prefixo. Decidido na hora de instalar,
# quando o prefixo é o de verdade (o do cpack é /usr).
set(SALVABASE_CONFIGURACOES ${PROJECT_SOURCE_DIR}/wizard/salvabase-padroes.conf)
if(TARGET execomando)
  list(APPEND SALVABASE_CONFIGURACOES ${PROJECT_SOURCE_DIR}/launcher/execomando.conf)
endif()
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(_pasta \"/etc/salvabase\")
  else()
    set(_pasta \"\${CMAKE_INSTALL_PREFIX}/etc/salvabase\")
  endif()
  file(INSTALL DESTINATION \"\${_pasta}\" TYPE FILE FILES ${SALVABASE_CONFIGURACOES})
")

# O menu: uma entrada e um ícone por programa com janela.
foreach(programa salvabase execomando)
  if(TARGET ${programa})
    install(FILES ${PROJECT_SOURCE_DIR}/apps/${programa}/${programa}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    get_target_property(icone ${programa} SALVABASE_ICONE)
    if(icone)
      install(FILES ${icone} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
              RENAME ${programa}.png)
    endif()
  endif()
endforeach()

# O pacote.
set(CPACK_PACKAGE_NAME salvabase)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Equipe Salvabase <salvabase@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reparo de bancos Firebird (Salvabase) e o lançador do executor de comandos SQL (Execomando)")
set(CPACK_PACKAGE_DESCRIPTION "Salvabase verifica, recupera, reconstrói e restaura um banco Firebird com o gfix e o gbak, \
alinha as versões das ferramentas, propõe o firebird.conf e instala as UDFs; salvabase-cli faz o mesmo sem janela. \
Execomando é o lançador do executor de comandos SQL da aplicação.")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
# As bibliotecas que os programas ligam (dpkg-shlibdeps) e o que eles rodam ou carregam: as
# ferramentas e o cliente do Firebird, o driver QIBASE do Qt e os textos do Qt em português.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-utils, libfbclient2, libqt6sql6-ibase, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server")
# O arquivo de padrões é do administrador: uma atualização não o sobrescreve.
set(SALVABASE_CONFFILES ${PROJECT_BINARY_DIR}/instalar/conffiles)
set(_conffiles "")
foreach(arquivo IN LISTS SALVABASE_CONFIGURACOES)
  get_filename_component(_nome ${arquivo} NAME)
  string(APPEND _conffiles "/etc/salvabase/${_nome}\n")
endforeach()
file(WRITE ${SALVABASE_CONFFILES} "${_conffiles}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${SALVABASE_CONFFILES})
include(CPack)
