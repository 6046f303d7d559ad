#!/usr/bin/env bash
# Inicia ou para um servidor Firebird em 127.0.0.1:3050 para os testes (sem systemd).
#   servidor-firebird.sh iniciar [SENHA] define a senha do SYSDBA (SENHA ou, sem ela, ISC_PASSWORD do
#                                        ambiente, fora da linha de comando) e inicia, se ainda não está no ar
#   servidor-firebird.sh parar           para o servidor que este script iniciou
set -euo pipefail

PIDFILE=/tmp/salvabase-firebird.pid
SEGURANCA=/var/lib/firebird/3.0/system/security3.fdb

no_ar() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

case "${1:-}" in
iniciar)
  senha="${2:-${ISC_PASSWORD:-}}"
  [ -n "$senha" ] || { echo "uso: $0 iniciar SENHA (ou com ISC_PASSWORD no ambiente)" >&2; exit 2; }
  if no_ar; then
    echo "Firebird já está no ar em 127.0.0.1:3050 (não foi iniciado por este script)."
    exit 0
  fi
  # Com o servidor fora do ar o motor embutido abre a base de segurança para trocar a senha.
  sql=$(mktemp)
  trap 'rm -f "$sql"' EXIT
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "${senha//\'/\'\'}" > "$sql"
  isql-fb -q -user SYSDBA -i "$sql" "$SEGURANCA"
  /usr/sbin/firebird > /tmp/salvabase-firebird.log 2>&1 &
  echo $! > "$PIDFILE"
  for _ in $(seq 1 100); do
    no_ar && { echo "Firebird no ar em 127.0.0.1:3050 (pid $(cat "$PIDFILE"))."; exit 0; }
    sleep 0.1
  done
  echo "O servidor Firebird não respondeu em 127.0.0.1:3050; veja /tmp/salvabase-firebird.log" >&2
  exit 1
  ;;
parar)
  [ -f "$PIDFILE" ] || exit 0
  pid=$(cat "$PIDFILE")
  rm -f "$PIDFILE"
  # Só o processo que este script iniciou, e só se ainda é o servidor.
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = firebird ]; then
    kill "$pid"
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  ;;
*)
  echo "uso: $0 iniciar [SENHA] | parar" >&2
  exit 2
  ;;
esac
