find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

# Cercas da API do Qt:
# texto sem codificação declarada não vira QString às escondidas (tudo é UTF-8 explícito);
add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
# uma URL não nasce de um texto qualquer;
add_compile_definitions(QT_NO_URL_CAST_FROM_STRING)
# QProcess nunca recebe uma linha de comando inteira para partir.
add_compile_definitions(QT_NO_PROCESS_COMBINED_ARGUMENT_START)

# As janelas: formulários .ui e as classes que os servem.
add_library(salvabase_gui STATIC
  wizard/nfrmSalvabase.ui
  wizard/nfrmSalvabase.h
  wizard/nfrmSalvabase.cpp
  wizard/dialogos.h
  wizard/dialogos.cpp
)
set_target_properties(salvabase_gui PROPERTIES AUTOMOC ON AUTOUIC ON)
target_link_libraries(salvabase_gui PUBLIC salvabase_core Qt6::Widgets)

add_executable(salvabase wizard/main_salvabase.cpp)
target_link_libraries(salvabase PRIVATE salvabase_gui)
