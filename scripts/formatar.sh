#!/usr/bin/env bash
# Formata o código C++ com o .clang-format do repositório; com --verificar só aponta o que difere.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t arquivos < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--verificar" ]; then
  clang-format --dry-run --Werror "${arquivos[@]}"
else
  clang-format -i "${arquivos[@]}"
fi
