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
# A consulta do conselheiro precisa do servidor em 127.0.0.1:3050 (scripts/servidor-firebird.sh) e
# da senha do SYSDBA; sem eles ela diz que foi pulada.
if [ -x "$build/bench/bench_consulta" ]; then
  ISC_PASSWORD="${ISC_PASSWORD:-${SALVABASE_TESTE_SENHA:-cobaltsun}}" "$build/bench/bench_consulta"
fi
# O executor do Execomando (um milhão de linhas) também precisa do servidor e da senha do SYSDBA.
if [ -x "$build/bench/bench_executor" ]; then
  ISC_PASSWORD="${ISC_PASSWORD:-${SALVABASE_TESTE_SENHA:-cobaltsun}}" "$build/bench/bench_executor"
fi
