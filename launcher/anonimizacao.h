#pragma once
// Os pedidos de anonimização da linha de comando: -Anonimizar:TABELA.COLUNA[;TABELA.COLUNA...].
#include <string>
#include <vector>

extern const char* const kChaveAnonimizar; // "Anonimizar"

struct PedidoAnonimizacao
{
  std::string tabela; // em maiúsculas, como o Firebird guarda um nome sem aspas
  std::string coluna;

  bool operator==(const PedidoAnonimizacao& o) const { return tabela == o.tabela && coluna == o.coluna; }
};

struct PedidosAnonimizacao
{
  std::vector<PedidoAnonimizacao> pedidos; // sem repetições, na ordem dada
  std::vector<std::string> recusados;      // trechos que não são TABELA.COLUNA com nomes válidos
};

// Só nomes que o Firebird aceita sem aspas (letra, depois letras, dígitos, "_" e "$", até 31): o nome
// vai para o SQL entre aspas, e nada do que o operador escreve pode mudar o comando.
PedidosAnonimizacao LerPedidosAnonimizacao(const std::string& valor);
bool NomeSqlValido(const std::string& nome);
