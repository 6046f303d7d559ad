#!/usr/bin/env bash
# Prepara e abre o Execomando num banco de exemplo com direitos (Debian 12, como root):
#   bash scripts/exemplo-execomando.sh [argumentos do execomando...]
# Instala o que falta, compila, inicia o servidor Firebird local se ele não está no ar, cria o banco
# de exemplo (tabelas de negócio e de direitos) e três usuários do Firebird:
#   TESSORA_ADMIN      administrador
#   TESSORA_OPERADOR   com o direito dirnExecomando = '8': abre o executor
#   TESSORA_VISITANTE  sem o direito: é recusado
# As senhas vêm do ambiente (EXECOMANDO_SENHA_ADMIN, EXECOMANDO_SENHA_OPERADOR,
# EXECOMANDO_SENHA_VISITANTE; a do SYSDBA de ISC_PASSWORD) ou são sorteadas e gravadas em
# build/execomando-exemplo.senhas (modo 600). Um servidor que este comando iniciou é parado quando o
# Execomando fecha; um que já estava no ar fica como estava.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${SALVABASE_BUILD:-$raiz/build}"
banco="${EXECOMANDO_EXEMPLO_BANCO:-/var/lib/firebird/3.0/data/execomando-exemplo.fdb}"
local_banco="127.0.0.1:$banco"

"$raiz/scripts/preparar.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)" --target execomando

# As senhas: do ambiente, senão do arquivo de uma execução anterior, senão sorteadas.
senhas="$build/execomando-exemplo.senhas"
ler_senha() { [ -f "$senhas" ] && sed -n "s/^$1=//p" "$senhas" | head -1 || true; }
sortear() { head -c 18 /dev/urandom | base64 | tr -d '/+=' ; }
escolher() { local v="${!1:-}"; [ -n "$v" ] || v="$(ler_senha "$2")"; [ -n "$v" ] || v="$(sortear)"; printf '%s' "$v"; }
no_ar() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

senha_admin="$(escolher EXECOMANDO_SENHA_ADMIN TESSORA_ADMIN)"
senha_operador="$(escolher EXECOMANDO_SENHA_OPERADOR TESSORA_OPERADOR)"
senha_visitante="$(escolher EXECOMANDO_SENHA_VISITANTE TESSORA_VISITANTE)"

iniciou=0
if no_ar; then
  senha_sysdba="${ISC_PASSWORD:-$(ler_senha SYSDBA)}"
  if [ -z "$senha_sysdba" ]; then
    echo "O Firebird já está no ar: defina ISC_PASSWORD com a senha do SYSDBA dele." >&2
    exit 1
  fi
else
  senha_sysdba="${ISC_PASSWORD:-$(sortear)}"
  # A senha pelo ambiente: na linha de comando, qualquer um a veria no ps.
  ISC_PASSWORD="$senha_sysdba" "$raiz/scripts/servidor-firebird.sh" iniciar > /dev/null
  iniciou=1
fi
parar() { [ "$iniciou" = 1 ] && "$raiz/scripts/servidor-firebird.sh" parar || true; }
trap parar EXIT

(
  umask 077
  printf 'SYSDBA=%s\nTESSORA_ADMIN=%s\nTESSORA_OPERADOR=%s\nTESSORA_VISITANTE=%s\n' \
    "$senha_sysdba" "$senha_admin" "$senha_operador" "$senha_visitante" > "$senhas"
)
chmod 600 "$senhas"

# isql-fb com a senha pelo ambiente e o SQL pela entrada: nenhuma senha chega à linha de comando.
isql() { ISC_USER=SYSDBA ISC_PASSWORD="$senha_sysdba" isql-fb -q -b -ch UTF8 "$@"; }
literal() { printf "'%s'" "${1//\'/\'\'}"; }

# O servidor roda como o usuário firebird: o banco fica na pasta de dados dele, e é refeito a cada vez.
mkdir -p "$(dirname "$banco")"
chown firebird:firebird "$(dirname "$banco")" 2>/dev/null || true
if [ -e "$banco" ]; then
  echo "DROP DATABASE;" | isql "$local_banco" > /dev/null
fi
echo "CREATE DATABASE $(literal "$local_banco") DEFAULT CHARACTER SET UTF8;" | isql > /dev/null
isql "$local_banco" < "$raiz/launcher/direitos.sql"
isql "$local_banco" < "$raiz/scripts/exemplo-execomando.sql"
isql "$local_banco" <<SQL
CREATE OR ALTER USER TESSORA_ADMIN PASSWORD $(literal "$senha_admin") USING PLUGIN Srp;
CREATE OR ALTER USER TESSORA_OPERADOR PASSWORD $(literal "$senha_operador") USING PLUGIN Srp;
CREATE OR ALTER USER TESSORA_VISITANTE PASSWORD $(literal "$senha_visitante") USING PLUGIN Srp;
COMMIT;
GRANT ALL ON CLIENTES TO TESSORA_ADMIN;
GRANT ALL ON PRODUTOS TO TESSORA_ADMIN;
GRANT ALL ON PEDIDOS TO TESSORA_ADMIN;
GRANT SELECT, INSERT, UPDATE, DELETE ON CLIENTES TO TESSORA_OPERADOR;
GRANT SELECT, INSERT, UPDATE, DELETE ON PRODUTOS TO TESSORA_OPERADOR;
GRANT SELECT, INSERT, UPDATE, DELETE ON PEDIDOS TO TESSORA_OPERADOR;
GRANT SELECT ON CLIENTES TO TESSORA_VISITANTE;
INSERT INTO USUARIO_APLICACAO VALUES ('TESSORA_ADMIN', TRUE, TRUE);
INSERT INTO USUARIO_APLICACAO VALUES ('TESSORA_OPERADOR', TRUE, FALSE);
INSERT INTO USUARIO_APLICACAO VALUES ('TESSORA_VISITANTE', TRUE, FALSE);
INSERT INTO DIREITO_USUARIO VALUES ('TESSORA_OPERADOR', 'dirnExecomando', '8');
INSERT INTO DIREITO_USUARIO VALUES ('TESSORA_VISITANTE', 'dirnRelatorios', '8');
COMMIT;
SQL
chown firebird:firebird "$banco" 2>/dev/null || true

# O produto Exemplo em execomando.conf ao lado do programa (um arquivo que já existe só ganha a seção).
conf="$build/execomando.conf"
if [ ! -f "$conf" ]; then
  printf '# Produtos do Execomando: o banco e o servidor que a entrada oferece.\npadrao=Exemplo\ntempo_conexao=10\n' > "$conf"
fi
if ! grep -qi '^\[Exemplo\]' "$conf"; then
  printf '\n[Exemplo]\nservidor=127.0.0.1/3050\nbanco=%s\n' "$banco" >> "$conf"
fi

echo "Banco de exemplo: $local_banco"
echo "Usuários: TESSORA_OPERADOR abre o executor, TESSORA_VISITANTE é recusado, TESSORA_ADMIN é administrador."
echo "As senhas estão em $senhas."
# A senha do SYSDBA não segue para o Execomando; o usuário já vem preenchido na entrada.
env -u ISC_PASSWORD ISC_USER=TESSORA_OPERADOR "$build/execomando" -Produto:Exemplo "$@"
