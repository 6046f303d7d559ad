#!/usr/bin/env bash
# Prepara a máquina (se preciso), compila e roda todos os testes com um servidor Firebird no ar.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD:-$raiz/build}"

"$raiz/scripts/preparar.sh"
"$raiz/scripts/formatar.sh" --verificar

cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)"

# A conta que os testes conhecem; gfix e gbak a leem de ISC_USER e ISC_PASSWORD.
export ISC_USER=SYSDBA
export ISC_PASSWORD="${SALVABASE_TESTE_SENHA:-cobaltsun}"
export QT_QPA_PLATFORM=offscreen

"$raiz/scripts/servidor-firebird.sh" iniciar "$ISC_PASSWORD"
trap '"$raiz/scripts/servidor-firebird.sh" parar' EXIT

echo "== Linux =="
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# A mesma conta não serve ao Windows: lá as ferramentas são as de teste.
unset ISC_USER ISC_PASSWORD
echo "== Windows (mingw-w64, sob o Wine) =="
"$raiz/scripts/testar-windows.sh" "$@"
