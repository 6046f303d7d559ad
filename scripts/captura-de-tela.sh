#!/usr/bin/env bash
# Abre o Salvabase numa tela virtual (Xvfb) e grava uma captura dela.
#   captura-de-tela.sh [SAIDA.png] [argumentos do salvabase...]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD:-$raiz/build}"
saida="${1:-$raiz/build/salvabase.png}"
shift || true

faltando=()
for p in xvfb xauth imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
if [ ${#faltando[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltando[@]}" > /dev/null
fi
[ -x "$build/salvabase" ] || { "$raiz/scripts/preparar.sh"; cmake -S "$raiz" -B "$build" -G Ninja > /dev/null; cmake --build "$build"; }

xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  "$1" "${@:3}" & pid=$!
  sleep 3
  import -window root "$2"
  kill $pid' _ "$build/salvabase" "$saida" "$@"
echo "Captura gravada em $saida"
