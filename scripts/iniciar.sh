#!/usr/bin/env bash
# Prepara a máquina (se preciso), compila e inicia o Salvabase. Argumentos vão para o programa.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD:-$raiz/build}"

"$raiz/scripts/preparar.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)"

if [ -x "$build/salvabase" ]; then
  exec "$build/salvabase" "$@"
fi
echo "Núcleo compilado em $build; a janela do Salvabase ainda não faz parte desta versão." >&2
