/*
 * Splits Firebird SQL scripts into commands and converts between positions. LexicoSql divides text
 * into tokens: blank, comment, text, identifier, number, word and symbol. Its state value lets an
 * unclosed comment, string, quoted identifier or q-string continue in a later call.
 * SepararComandos checks for the current terminator only between tokens, so a terminator inside a
 * string or comment never cuts a command. SET TERM commands change the terminator and are not
 * emitted. The other functions read line and column from Firebird messages, convert them to script
 * offsets, or inspect only the significant tokens.
 */
#include "launcher/comandos_sql.h"

#include <algorithm>
#include <cctype>

const char* const kTerminadorPadrao = ";";

namespace {

constexpr int kEmComentario = 1;
constexpr int kEmTexto = 2;
constexpr int kEmIdentificador = 3;
// The closing character goes in bits 8 to 15; an unclosed q'{ leaves kEmTextoQ | ('}' << 8), and
// only the low byte selects the state.
constexpr int kEmTextoQ = 4; // com o delimitador de fechamento nos bits de cima

bool Branco(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Letras, dígitos, "_", "$" e os bytes de caracteres não ASCII (nomes com acento entre eles).
bool CaractereDePalavra(char c)
{
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as word characters, so a multi-byte UTF-8 name stays one word.
  return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

bool Digito(char c)
{
  return c >= '0' && c <= '9';
}

// O fechamento do q'<...>': os pares de abrir e fechar, senão o próprio caractere.
char FechamentoQ(char abre)
{
  switch (abre) {
  case '(':
    return ')';
  case '[':
    return ']';
  case '{':
    return '}';
  case '<':
    return '>';
  default:
    return abre;
  }
}

bool MesmaPalavra(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Os trechos que contam (nem brancos nem comentários) de um texto.
std::vector<Trecho> Significativos(std::string_view sql)
{
  std::vector<Trecho> r;
  LexicoSql lexico(sql);
  Trecho t{};
  while (lexico.Proximo(t))
    if (t.tipo != TipoTrecho::Branco && t.tipo != TipoTrecho::Comentario)
      r.push_back(t);
  return r;
}

// "SET TERM x": o novo terminador; vazio quando o comando não é esse.
std::string NovoTerminador(std::string_view comando)
{
  // At least three significant tokens are needed: SET, TERM, and whatever follows.
  const std::vector<Trecho> t = Significativos(comando);
  if (t.size() < 3 || t[0].tipo != TipoTrecho::Palavra || t[1].tipo != TipoTrecho::Palavra ||
      !MesmaPalavra(comando.substr(t[0].inicio, t[0].fim - t[0].inicio), "SET") ||
      !MesmaPalavra(comando.substr(t[1].inicio, t[1].fim - t[1].inicio), "TERM"))
    return {};
  // The new terminator is the raw rest of the command after TERM, trimmed of blanks, so it can be
  // several characters long. "SET TERM ^" gives "^".
  std::string_view resto = comando.substr(t[1].fim);
  while (!resto.empty() && Branco(resto.front()))
    resto.remove_prefix(1);
  while (!resto.empty() && Branco(resto.back()))
    resto.remove_suffix(1);
  // "SET TERM a b" gives no terminator, so the caller treats it as an ordinary command.
  if (resto.empty() || std::any_of(resto.begin(), resto.end(), Branco))
    return {};
  return std::string(resto);
}

} // namespace

LexicoSql::LexicoSql(std::string_view texto, int estado, std::size_t inicio)
    : texto_(texto)
    , estado_(estado)
    , pos_(inicio)
{
}

bool LexicoSql::Proximo(Trecho& t)
{
  const std::string_view s = texto_;
  const std::size_t n = s.size();
  if (pos_ >= n)
    return false;
  const std::size_t inicio = pos_;

  // Um texto entre delimitadores: o fim é o delimitador não dobrado; sem ele, o trecho vai até o fim
  // do texto e o estado fica aberto.
  const auto Delimitado = [&](char delimitador, std::size_t de, int estado, TipoTrecho tipo) {
    std::size_t p = de;
    while (p < n) {
      if (s[p] == delimitador) {
        // A doubled delimiter is an escape, so 'it''s' stays a single Texto token.
        if (p + 1 < n && s[p + 1] == delimitador) {
          p += 2;
          continue;
        }
        pos_ = p + 1;
        estado_ = kForaDeTrecho;
        t = {tipo, inicio, pos_};
        return true;
      }
      ++p;
    }
    // When the closing delimiter is missing, the open state is recorded so that a later lexer
    // started in that state continues the same construct.
    pos_ = n;
    estado_ = estado;
    t = {tipo, inicio, n};
    return true;
  };
  const auto ComentarioDeBloco = [&](std::size_t de) {
    const std::size_t fim = s.find("*/", de);
    estado_ = fim == std::string_view::npos ? kEmComentario : kForaDeTrecho;
    pos_ = fim == std::string_view::npos ? n : fim + 2;
    t = {TipoTrecho::Comentario, inicio, pos_};
    return true;
  };
  const auto TextoQ = [&](char fecha, std::size_t de) {
    std::size_t p = de;
    // The closing character counts only when a quote follows it; without that pair, the rest of
    // the text belongs to the string.
    while (p + 1 < n && !(s[p] == fecha && s[p + 1] == '\''))
      ++p;
    if (p + 1 < n) {
      pos_ = p + 2;
      estado_ = kForaDeTrecho;
    } else {
      pos_ = n;
      estado_ = kEmTextoQ | (static_cast<unsigned char>(fecha) << 8);
    }
    t = {TipoTrecho::Texto, inicio, pos_};
    return true;
  };

  // An open state means the first token is the rest of that construct, starting at pos_.
  switch (estado_ & 0xFF) {
  case kEmComentario:
    return ComentarioDeBloco(pos_);
  case kEmTexto:
    return Delimitado('\'', pos_, kEmTexto, TipoTrecho::Texto);
  case kEmIdentificador:
    return Delimitado('"', pos_, kEmIdentificador, TipoTrecho::Identificador);
  case kEmTextoQ:
    return TextoQ(static_cast<char>((estado_ >> 8) & 0xFF), pos_);
  default:
    break;
  }

  const char c = s[inicio];
  if (Branco(c)) {
    std::size_t p = inicio;
    while (p < n && Branco(s[p]))
      ++p;
    pos_ = p;
    t = {TipoTrecho::Branco, inicio, p};
    return true;
  }
  if (c == '-' && inicio + 1 < n && s[inicio + 1] == '-') {
    // The comment ends before the newline, which is then read as its own Branco token.
    const std::size_t fim = s.find('\n', inicio);
    pos_ = fim == std::string_view::npos ? n : fim;
    t = {TipoTrecho::Comentario, inicio, pos_};
    return true;
  }
  if (c == '/' && inicio + 1 < n && s[inicio + 1] == '*')
    return ComentarioDeBloco(inicio + 2);
  if (c == '\'')
    return Delimitado('\'', inicio + 1, kEmTexto, TipoTrecho::Texto);
  if (c == '"')
    return Delimitado('"', inicio + 1, kEmIdentificador, TipoTrecho::Identificador);
  // q'x...x': o delimitador é qualquer caractere que não seja branco nem aspa.
  if ((c == 'q' || c == 'Q') && inicio + 2 < n && s[inicio + 1] == '\'' && !Branco(s[inicio + 2]) &&
      s[inicio + 2] != '\'')
    return TextoQ(FechamentoQ(s[inicio + 2]), inicio + 3);
  // "1.5e-3" and "12abc" are each read as one Numero token. s[p - 1] is valid here because the
  // first character is a digit or a dot, never a sign.
  if (Digito(c) || (c == '.' && inicio + 1 < n && Digito(s[inicio + 1]))) {
    std::size_t p = inicio;
    while (p < n && (CaractereDePalavra(s[p]) || s[p] == '.' ||
                     ((s[p] == '+' || s[p] == '-') && (s[p - 1] == 'e' || s[p - 1] == 'E'))))
      ++p;
    pos_ = p;
    t = {TipoTrecho::Numero, inicio, p};
    return true;
  }
  if (CaractereDePalavra(c)) {
    std::size_t p = inicio;
    while (p < n && CaractereDePalavra(s[p]))
      ++p;
    pos_ = p;
    t = {TipoTrecho::Palavra, inicio, p};
    return true;
  }
  // Any other byte is a one-character symbol, such as "(" or ",".
  pos_ = inicio + 1;
  t = {TipoTrecho::Simbolo, inicio, pos_};
  return true;
}

ScriptSql SepararComandos(std::string_view script, const std::string& terminadorInicial)
{
  ScriptSql r;
  // An empty initial terminator means ";".
  r.terminador = terminadorInicial.empty() ? std::string(kTerminadorPadrao) : terminadorInicial;
  const std::size_t n = script.size();
  std::size_t primeiro = std::string_view::npos; // o primeiro trecho que conta do comando em curso
  std::size_t ultimo = 0;                        // depois do último trecho que não é branco
  int linha = 1;
  std::size_t contadoAte = 0;

  const auto Fechar = [&](std::size_t fim) {
    if (primeiro == std::string_view::npos)
      return;
    const std::string_view texto = script.substr(primeiro, ultimo - primeiro);
    const std::string novo = NovoTerminador(texto);
    if (!novo.empty()) {
      r.terminador = novo;
    } else {
      // Newlines are counted only from contadoAte up to primeiro, so the total work stays linear.
      // linha is the 1-based line of the command's first significant token.
      linha += static_cast<int>(std::count(script.begin() + contadoAte, script.begin() + primeiro, '\n'));
      contadoAte = primeiro;
      // The text runs from the first significant token to the end of the last non-blank one.
      // Leading comments are left out, comments after the command has started are kept, and fim
      // points past the terminator.
      r.comandos.push_back({std::string(texto), primeiro, fim, linha});
    }
    primeiro = std::string_view::npos;
  };

  std::size_t pos = 0;
  while (pos < n) {
    const std::string& term = r.terminador;
    // Um terminador de letras ("GO") não corta no meio de uma palavra ("GOTO").
    if (script.compare(pos, term.size(), term) == 0 &&
        !(CaractereDePalavra(term.back()) && pos + term.size() < n &&
          CaractereDePalavra(script[pos + term.size()]))) {
      Fechar(pos + term.size());
      pos += term.size();
      continue;
    }
    // Each step starts a fresh lexer outside any construct, so an unclosed string simply runs to
    // the end of the script.
    LexicoSql lexico(script, kForaDeTrecho, pos);
    Trecho t{};
    lexico.Proximo(t);
    if (t.tipo != TipoTrecho::Branco && t.tipo != TipoTrecho::Comentario) {
      if (primeiro == std::string_view::npos)
        primeiro = t.inicio;
    }
    // Once a command has begun, comments move ultimo as well.
    if (t.tipo != TipoTrecho::Branco && primeiro != std::string_view::npos)
      ultimo = t.fim;
    pos = t.fim;
  }
  // A final command with no terminator is still emitted.
  Fechar(n);
  return r;
}

std::string TerminadorEm(std::string_view script, std::size_t posicao)
{
  // Only the text before posicao is split, so the result reflects every SET TERM that comes
  // earlier.
  return SepararComandos(script.substr(0, std::min(posicao, script.size()))).terminador;
}

int ComandoNaPosicao(const ScriptSql& script, std::size_t posicao)
{
  if (script.comandos.empty())
    return -1;
  // Picks the last command starting at or before posicao. With starts 0, 10 and 25, position 12
  // gives 1; a position before every start gives 0.
  int escolhido = 0;
  for (std::size_t i = 0; i < script.comandos.size(); ++i)
    if (script.comandos[i].inicio <= posicao)
      escolhido = static_cast<int>(i);
  return escolhido;
}

PosicaoSql PosicaoNaMensagem(std::string_view m)
{
  // Lê um número a partir de p; -1 sem dígitos.
  const auto Numero = [&](std::size_t& p) {
    int v = -1;
    while (p < m.size() && Digito(m[p])) {
      v = (v < 0 ? 0 : v * 10) + (m[p] - '0');
      ++p;
      // Stops numbers too long to be a real line or column, so int never overflows.
      if (v > 10000000)
        return -1;
    }
    return v;
  };
  // Every occurrence of "line" is tried, because an earlier one may not match either pattern.
  for (std::size_t p = m.find("line"); p != std::string_view::npos; p = m.find("line", p + 1)) {
    for (const auto& [antes, meio] : {std::pair<std::string_view, std::string_view>{"line ", ", column "},
                                      std::pair<std::string_view, std::string_view>{"line: ", ", col: "}}) {
      if (m.compare(p, antes.size(), antes) != 0)
        continue;
      std::size_t q = p + antes.size();
      const int linha = Numero(q);
      // A line of 0 or a missing number (-1) rejects this pattern.
      if (linha <= 0 || m.compare(q, meio.size(), meio) != 0)
        continue;
      // "line: 3, col: 5" só no bloco do comando; a de um procedimento é do código dele.
      if (antes == "line: " && (p < 6 || m.substr(p - 6, 6) != "block "))
        continue;
      q += meio.size();
      const int coluna = Numero(q);
      if (coluna > 0)
        return {linha, coluna};
    }
  }
  return {};
}

std::size_t PosicaoNoScript(const ComandoSql& comando, std::string_view script, PosicaoSql posicao)
{
  const std::size_t fimTexto = std::min(comando.inicio + comando.texto.size(), script.size());
  if (posicao.linha <= 0)
    return comando.inicio;
  std::size_t p = comando.inicio;
  for (int l = 1; l < posicao.linha; ++l) {
    const std::size_t quebra = script.find('\n', p);
    if (quebra == std::string_view::npos || quebra >= fimTexto)
      return fimTexto;
    p = quebra + 1;
  }
  const std::size_t fimLinha = std::min(script.find('\n', p), fimTexto);
  return std::min(p + static_cast<std::size_t>(std::max(posicao.coluna, 1) - 1), fimLinha);
}

PosicaoSql LinhaEColuna(std::string_view script, std::size_t posicao)
{
  // Unlike PosicaoNoScript, this counts columns in UTF-8 characters.
  PosicaoSql r{1, 1};
  const std::size_t fim = std::min(posicao, script.size());
  for (std::size_t i = 0; i < fim; ++i) {
    if (script[i] == '\n') {
      ++r.linha;
      r.coluna = 1;
    } else if ((static_cast<unsigned char>(script[i]) & 0xC0) != 0x80) {
      ++r.coluna; // bytes de continuação do UTF-8 não contam
    }
  }
  return r;
}

bool TemPalavra(std::string_view sql, std::string_view palavra)
{
  // Words inside strings or comments do not count, so "-- COMMIT" contains no COMMIT word.
  for (const Trecho& t : Significativos(sql))
    if (t.tipo == TipoTrecho::Palavra && MesmaPalavra(sql.substr(t.inicio, t.fim - t.inicio), palavra))
      return true;
  return false;
}

std::string EsconderSenhas(std::string_view sql)
{
  std::string r;
  std::size_t copiado = 0;
  const std::vector<Trecho> t = Significativos(sql);
  // Only a text token that immediately follows PASSWORD (ignoring blanks and comments) is masked.
  // "PASSWORD 'x'" becomes "PASSWORD '******'", and everything else is copied unchanged.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].tipo == TipoTrecho::Palavra &&
        MesmaPalavra(sql.substr(t[i].inicio, t[i].fim - t[i].inicio), "PASSWORD") &&
        t[i + 1].tipo == TipoTrecho::Texto) {
      r.append(sql.substr(copiado, t[i + 1].inicio - copiado));
      r += "'******'";
      copiado = t[i + 1].fim;
    }
  }
  r.append(sql.substr(copiado));
  return r;
}
