#!/usr/bin/env bash
# Compila em modo otimizado e roda todas as medidas, uma depois da outra.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD_BENCH:-$raiz/build-bench}"
"$raiz/scripts/preparar.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALVABASE_TESTES=ON > /dev/null
cmake --build "$build" -j "$(nproc)"
for b in bench_captura bench_xlike bench_listar bench_recuperar; do
  if [ -x "$build/bench/$b" ]; then
    "$build/bench/$b"
  fi
done
