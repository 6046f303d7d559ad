find_package(Qt6 REQUIRED COMPONENTS Widgets Sql Network Test)

# Cercas da API do Qt:
# texto sem codificação declarada não vira QString às escondidas (tudo é UTF-8 explícito);
add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
# uma URL não nasce de um texto qualquer;
add_compile_definitions(QT_NO_URL_CAST_FROM_STRING)
# QProcess nunca recebe uma linha de comando inteira para partir.
add_compile_definitions(QT_NO_PROCESS_COMBINED_ARGUMENT_START)
