#!/usr/bin/env bash
# Compila o núcleo, os testes e o salvabase-cli.exe para Windows (mingw-w64) e roda os testes
# sob o Wine, num prefixo novo que é apagado no fim.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD_WINDOWS:-$raiz/build-windows}"

cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64-x86_64.cmake" -DSALVABASE_BENCH=OFF > /dev/null
cmake --build "$build" -j "$(nproc)"

export WINEPREFIX
WINEPREFIX="$(mktemp -d /tmp/salvabase-wine.XXXXXX)"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Sem C.UTF-8 o Wine não cria arquivos com acento no nome.
export LC_ALL=C.UTF-8
unset DISPLAY
# O wineserver deste prefixo, e só ele, termina no fim; com ele todos os processos do prefixo.
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

echo "Prefixo do Wine em $WINEPREFIX"
wineboot -i > /dev/null 2>&1 && wineserver -w
# Um wineserver que fica de pé: cada teste custaria ~3 s para subir outro.
wineserver -p
/usr/lib/wine/wine64 wineboot > /dev/null 2>&1

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
