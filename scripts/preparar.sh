#!/usr/bin/env bash
# Instala os pacotes do Debian 12 de que o projeto precisa. Idempotente, sem perguntas, como root.
set -euo pipefail

PACOTES=(
  # compilação
  build-essential cmake ninja-build pkg-config git
  # Qt 6 (janelas); o Qt SQL (cabeçalhos no qt6-base-dev) e o seu driver do Firebird, QIBASE
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6sql6 libqt6sql6-ibase
  # os textos do próprio Qt em português
  qt6-translations-l10n
  # Firebird 3: ferramentas, servidor, cliente e cabeçalhos
  firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  # testes
  googletest libgtest-dev
  # o pacote do Debian e as entradas de menu, conferidos pelos testes
  dpkg-dev desktop-file-utils
  # Windows: compilação cruzada e testes sob o Wine
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wine
  # formato do código (verificado junto com os testes)
  clang-format
)

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Faltam pacotes (${faltando[*]}); rode como root para instalá-los." >&2
  exit 1
fi

echo "Instalando: ${faltando[*]}"
export DEBIAN_FRONTEND=noninteractive
# O servidor do Firebird não deve ser iniciado pelo pacote: os testes iniciam o seu.
printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
chmod +x /usr/sbin/policy-rc.d
trap 'rm -f /usr/sbin/policy-rc.d' EXIT
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${faltando[@]}" > /tmp/salvabase-apt.log 2>&1 || {
  tail -30 /tmp/salvabase-apt.log >&2
  exit 1
}
