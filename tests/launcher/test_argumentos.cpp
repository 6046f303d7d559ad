// A linha de comando do Execomando: chaves, valores, brancos e pedidos de anonimização.
#include "launcher/anonimizacao.h"
#include "launcher/argumentos.h"

#include <gtest/gtest.h>

// The cases show the rules: the key may start with -, / or \, the name matches regardless of case,
// only the first colon separates, the value is not trimmed, and the first matching argument wins.
TEST(Argumentos, GetCmdLineArgEPresencaDaChave)
{
  const struct
  {
    const char* nome;
    std::vector<std::string> argumentos;
    const char* valor;
    // True even when the key has no value or ends at the separator, while a longer name such as
    // ProdutoX does not count.
    bool presente;
  } casos[] = {
      {"hifen", {"-Produto:Tessora"}, "Tessora", true},
      {"barra", {"/Produto:Tessora"}, "Tessora", true},
      {"barra_invertida", {"\\Produto:Tessora"}, "Tessora", true},
      {"sem_diferenca_de_caixa", {"-pRODUTO:Tessora"}, "Tessora", true},
      {"sem_valor", {"-Produto"}, "", true},
      {"separador_sem_valor", {"-Produto:"}, "", true},
      {"valor_com_separador", {"-Produto:a:b"}, "a:b", true},
      {"brancos_ficam", {"-Produto: Tessora Saúde "}, " Tessora Saúde ", true},
      {"primeira_ocorrencia", {"-Outro:1", "-Produto:X", "/Produto:Y"}, "X", true},
      {"nome_mais_longo", {"-ProdutoX:a"}, "", false},
      {"sem_caractere_de_chave", {"Produto:Tessora"}, "", false},
      {"outro_caractere", {"+Produto:Tessora"}, "", false},
      {"outro_separador", {"-Produto=Tessora"}, "", false},
      {"so_o_caractere", {"-"}, "", false},
      {"nada", {}, "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A missing key and a key without value both give an empty string here; only TemChave tells
    // them apart.
    EXPECT_EQ(GetCmdLineArg(c.argumentos, "Produto", kCaracteresChave, kSeparadorValor), c.valor);
    EXPECT_EQ(TemChave(c.argumentos, "Produto"), c.presente);
  }
}

// Cases show names are trimmed, uppercased and deduplicated, empty entries skipped, and each side
// limited to 31 characters of letters, digits, underscore or dollar, not starting with a digit.
TEST(Argumentos, PedidosDeAnonimizacaoSoComNomesSeguros)
{
  using P = PedidoAnonimizacao;
  const std::string nome31(31, 'A');
  const std::string nome32(32, 'A');
  const struct
  {
    const char* nome;
    std::string valor;
    std::vector<P> pedidos;
    // Refused entries are kept as written, not uppercased; a bad entry does not stop the valid
    // ones in the same value.
    std::vector<std::string> recusados;
  } casos[] = {
      {"um", "clientes.nome", {{"CLIENTES", "NOME"}}, {}},
      {"dois", "CLIENTES.NOME;Pedidos.Obs", {{"CLIENTES", "NOME"}, {"PEDIDOS", "OBS"}}, {}},
      {"brancos_vazios_e_repeticao", " clientes . nome ; ;clientes.NOME;", {{"CLIENTES", "NOME"}}, {}},
      {"digitos_sublinhado_cifrao", "c1.n$_2", {{"C1", "N$_2"}}, {}},
      {"tamanho_limite", nome31 + "." + nome31, {{nome31, nome31}}, {}},
      {"longo_demais", nome32 + ".X", {}, {nome32 + ".X"}},
      {"sem_coluna", "clientes", {}, {"clientes"}},
      {"tres_partes", "a.b.c", {}, {"a.b.c"}},
      {"aspas", "\"Clientes\".nome", {}, {"\"Clientes\".nome"}},
      {"comeca_com_digito", "1abc.x", {}, {"1abc.x"}},
      {"acento", "ação.nome", {}, {"ação.nome"}},
      {"sql_no_nome", "clientes.nome;x.y' OR 1=1 --", {{"CLIENTES", "NOME"}}, {"x.y' OR 1=1 --"}},
      {"comando_inteiro", "DROP TABLE CLIENTES", {}, {"DROP TABLE CLIENTES"}},
      {"vazio", "", {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const PedidosAnonimizacao r = LerPedidosAnonimizacao(c.valor);
    EXPECT_EQ(r.pedidos, c.pedidos);
    EXPECT_EQ(r.recusados, c.recusados);
  }
}
