#pragma once
// O texto SQL do operador: o léxico (textos, identificadores entre aspas, comentários), a divisão de um
// script em comandos no terminador (";", ou o que SET TERM escolher, para corpos de procedimentos), o
// comando sob o cursor, a posição de um erro do Firebird e as senhas escondidas para o histórico.
// Posições são bytes do texto UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TipoTrecho
{
  Branco,
  Palavra, // palavra-chave ou nome sem aspas
  Numero,
  Texto,         // 'literal', com '' dentro, ou q'{literal}'
  Identificador, // "nome entre aspas"
  Comentario,    // -- até o fim da linha, ou /* ... */
  Simbolo
};

struct Trecho
{
  TipoTrecho tipo;
  std::size_t inicio;
  std::size_t fim; // depois do último byte
};

// Onde o texto acabou: fora de trecho (0) ou no meio de um comentário, texto ou identificador que
// continua na linha seguinte. O realce, que vê uma linha de cada vez, passa o estado adiante.
constexpr int kForaDeTrecho = 0;

class LexicoSql
{
public:
  explicit LexicoSql(std::string_view texto, int estado = kForaDeTrecho, std::size_t inicio = 0);
  // O próximo trecho; falso no fim do texto.
  bool Proximo(Trecho& trecho);
  std::size_t Posicao() const { return pos_; }
  // O estado depois do último trecho lido.
  int Estado() const { return estado_; }

private:
  std::string_view texto_;
  int estado_;
  std::size_t pos_;
};

struct ComandoSql
{
  std::string texto; // do primeiro trecho que não é branco nem comentário ao último antes do terminador
  std::size_t inicio = 0; // onde o texto começa no script
  std::size_t fim = 0;    // depois do terminador (ou o fim do script)
  int linha = 1;          // linha de `inicio`, a partir de 1
};

struct ScriptSql
{
  std::vector<ComandoSql> comandos; // sem os vazios e sem os SET TERM
  std::string terminador;           // o que vale no fim do script
};

extern const char* const kTerminadorPadrao; // ";"

// Divide no terminador fora de textos, identificadores e comentários. "SET TERM x" (terminado pelo
// terminador em vigor) troca o terminador e não vira comando. O último comando não precisa de terminador.
ScriptSql SepararComandos(std::string_view script, const std::string& terminador = kTerminadorPadrao);

// O terminador em vigor numa posição do script (depois dos SET TERM antes dela).
std::string TerminadorEm(std::string_view script, std::size_t posicao);

// O índice do comando sob o cursor: o último que começa antes da posição (entre dois comandos, o
// anterior), ou o primeiro; -1 sem comandos.
int ComandoNaPosicao(const ScriptSql& script, std::size_t posicao);

struct PosicaoSql
{
  int linha = 0; // 0: desconhecida
  int coluna = 0;
};

// A posição que o Firebird dá numa mensagem de erro ("line 1, column 8", "At line 2, column 7" ou, num
// EXECUTE BLOCK, "At block line: 3, col: 5"); a primeira que aparecer.
PosicaoSql PosicaoNaMensagem(std::string_view mensagem);

// A posição no script de uma linha e coluna do Firebird dentro do comando (a coluna em bytes, como o
// Firebird conta), limitada ao comando.
std::size_t PosicaoNoScript(const ComandoSql& comando, std::string_view script, PosicaoSql posicao);

// Linha e coluna (em caracteres, a partir de 1) de uma posição do script, para mostrar a uma pessoa.
PosicaoSql LinhaEColuna(std::string_view script, std::size_t posicao);

// Uma palavra (sem diferenciar maiúsculas) fora de textos e comentários: RETAIN num COMMIT.
bool TemPalavra(std::string_view sql, std::string_view palavra);

// O SQL com o literal depois de PASSWORD trocado por '******' (CREATE/ALTER USER, CREATE DATABASE): o
// histórico guarda comandos, nunca senhas.
std::string EsconderSenhas(std::string_view sql);
