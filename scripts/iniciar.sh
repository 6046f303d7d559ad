#!/usr/bin/env bash
# Prepara a máquina (se preciso), compila e inicia o Salvabase. Argumentos vão para o programa.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD:-$raiz/build}"

"$raiz/scripts/preparar.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)"

# Sem banco nomeado e sem um ao lado do programa: um exemplo danificado, para ver uma
# verificação e um reparo logo na primeira vez.
if [ $# -eq 0 ] && [ ! -e "$build/tessora.fdb" ]; then
  "$build/criar-banco-exemplo" "$build/tessora.fdb"
  echo "Sem banco indicado: o Salvabase abre o exemplo $build/tessora.fdb, com algumas páginas danificadas."
fi

exec "$build/salvabase" "$@"
