# Medidas da varredura de pastas e do casamento de máscaras.
add_executable(bench_xlike ${CMAKE_CURRENT_LIST_DIR}/bench_xlike.cpp)
target_link_libraries(bench_xlike PRIVATE salvabase_core)
add_executable(bench_listar ${CMAKE_CURRENT_LIST_DIR}/bench_listar.cpp)
target_link_libraries(bench_listar PRIVATE salvabase_core)
