# Cada pasta do código é uma biblioteca que publica só os seus próprios cabeçalhos: numa pasta do
# build só dela ficam links para eles, sob o mesmo caminho relativo à raiz ("wizard/assistente.h").
# Quem liga a biblioteca vê essa pasta e as das que ela liga, e nada mais: um include de uma pasta
# de cima (ou de uma vizinha que não é ligada) não compila.
function(salvabase_publicar_cabecalhos alvo)
  file(RELATIVE_PATH relativo ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(publicos ${PROJECT_BINARY_DIR}/cabecalhos/${alvo})
  file(REMOVE_RECURSE ${publicos})
  file(MAKE_DIRECTORY ${publicos}/${relativo})
  file(GLOB cabecalhos CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(cabecalho IN LISTS cabecalhos)
    get_filename_component(nome ${cabecalho} NAME)
    file(CREATE_LINK ${cabecalho} ${publicos}/${relativo}/${nome} SYMBOLIC)
  endforeach()
  target_include_directories(${alvo} PUBLIC ${publicos})
endfunction()

# Os tipos e as constantes da API C do Firebird vêm do ibase.h do Debian (pacote firebird-dev); a
# biblioteca cliente é carregada em tempo de execução, nunca ligada.
function(salvabase_usar_ibase alvo)
  if(WIN32)
    # O mingw não pode ver /usr/include inteiro (os cabeçalhos da glibc tomariam o lugar dos dele): uma
    # pasta do build só com um link para o ibase.h.
    find_file(SALVABASE_IBASE_H ibase.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT SALVABASE_IBASE_H)
      message(FATAL_ERROR "ibase.h não encontrado em /usr/include (pacote firebird-dev)")
    endif()
    set(pasta_ibase ${PROJECT_BINARY_DIR}/ibase)
    file(MAKE_DIRECTORY ${pasta_ibase})
    file(CREATE_LINK ${SALVABASE_IBASE_H} ${pasta_ibase}/ibase.h SYMBOLIC)
    target_include_directories(${alvo} PRIVATE ${pasta_ibase})
  else()
    # No Linux ele está na pasta de cabeçalhos do sistema.
    find_file(SALVABASE_IBASE_H ibase.h)
    if(NOT SALVABASE_IBASE_H)
      message(FATAL_ERROR "ibase.h não encontrado (pacote firebird-dev)")
    endif()
  endif()
endfunction()
