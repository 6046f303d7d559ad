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
