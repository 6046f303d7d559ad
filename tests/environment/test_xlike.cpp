/*
 * These tests check XLike and XLikeLista, the wildcard matchers, where '*' matches any run, '?'
 * matches one character and a leading '>' inverts the result. The fixed edge cases cover case
 * folding, non-ASCII text and masks that would blow up without pruning. Three more tests compare
 * XLike with XLikeReferencia, a slow backtracking matcher kept here. They use every short mask,
 * random short pairs, and long near-matching texts. XLikeLista is checked for how it splits, trims
 * and skips the pieces of a mask list.
 */
#include "environment/U_Funcoes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Transcrição lenta e literal do casador com a pilha de escolhas completa (posições a partir de 1),
// para comparar com a versão rápida. Só para textos ASCII.
struct TXLikeState
{
  // i is the mask position of a literal that followed a '*'. c holds the text positions just after
  // each place where that literal matched, so a retry can resume from any of them.
  int32_t i;
  std::vector<int32_t> c;
};
using TXLikeStateArray = std::vector<TXLikeState>;

// Traces "aab" against "*a". The 'a' matches at 1 and (2,2) is pushed. At the end T=2 is not
// LT+1=4, so it backtracks: the search goes from 2, matches at 2 and pushes (2,3). It fails again,
// and the search from 3 finds no 'a'. The stack is then empty, so the result is invertido, false.
bool XLikeReferencia(std::string Texto, std::string Mascara, bool DiferenciarMaiusculas)
{
  // An empty mask never matches, whatever the text, and even a leading '>' cannot invert it.
  if (Mascara.empty())
    return false;
  // Without case sensitivity both strings are uppercased byte by byte. This is why the function is
  // for ASCII only.
  if (!DiferenciarMaiusculas) {
    for (char& ch : Texto)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (char& ch : Mascara)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  const int32_t LT = static_cast<int32_t>(Texto.size());
  const int32_t LP = static_cast<int32_t>(Mascara.size());
  int32_t T = 1;
  int32_t P = 1;
  bool estrela = false;
  // Counts the '?' seen since the last literal. They are only added to T when the next literal or
  // the end of the mask is reached.
  int32_t pular = 0;
  bool invertido = false;
  TXLikeStateArray pilha;

  // If an entry already exists for the same mask position, the text position is appended to it
  // instead of pushing a new entry. The search goes from the top down.
  const auto empilhar = [&](int32_t p, int32_t t) {
    for (auto k = pilha.size(); k-- > 0;) {
      if (pilha[k].i == p) {
        pilha[k].c.push_back(t);
        return;
      }
    }
    pilha.push_back({p, {t}});
  };
  // Takes the most recent text position of the top entry and drops the entry once it has no
  // positions left. It returns false when there is nothing left to retry.
  const auto desempilhar = [&](int32_t& p, int32_t& t) {
    if (pilha.empty())
      return false;
    TXLikeState& e = pilha.back();
    p = e.i;
    t = e.c.back();
    e.c.pop_back();
    if (e.c.empty())
      pilha.pop_back();
    return true;
  };
  // Positions are 1-based, so k-1 indexes the string.
  const auto txt = [&](int32_t k) { return Texto[static_cast<std::size_t>(k - 1)]; };

  for (;;) {
    bool voltar = false;
    while (P <= LP && !voltar) {
      const char m = Mascara[static_cast<std::size_t>(P - 1)];
      if (m == '*') {
        estrela = true;
        ++P;
      } else if (m == '>' && P == 1) {
        invertido = true;
        ++P;
      } else if (m == '?') {
        ++pular;
        ++P;
      } else {
        T += pular;
        // When the pending '?' run goes past the end of the text, the function returns at once
        // without trying the stack.
        if (T > LT)
          return invertido;
        // After a '*', the literal is searched forward from T. Each hit records a point the
        // matcher can later come back to.
        if (estrela) {
          while (T <= LT && txt(T) != m)
            ++T;
          if (T > LT) {
            voltar = true;
          } else {
            ++T;
            pular = 0;
            empilhar(P, T);
            estrela = false;
            ++P;
          }
        } else if (txt(T) != m) {
          voltar = true;
        } else {
          ++T;
          pular = 0;
          ++P;
        }
      }
    }
    if (!voltar) {
      T += pular;
      // At the end of the mask, a pending '*' accepts any rest of the text. Otherwise the text
      // must be fully used, that is T == LT + 1.
      if (estrela || T == LT + 1)
        return !invertido;
    }
    if (!desempilhar(P, T))
      return invertido;
    // A retry always searches again for the popped literal from past its previous match, as if a
    // '*' came before it.
    estrela = true;
    pular = 0;
  }
}

std::string Repetir(const std::string& s, int vezes)
{
  std::string r;
  for (int k = 0; k < vezes; ++k)
    r += s;
  return r;
}

// Expected results for the same text and mask, first without case sensitivity, then with it.
struct CasoXLike
{
  std::string texto;
  std::string mascara;
  bool semDiferenciar;
  bool diferenciando;
};

} // namespace

TEST(XLike, CasosDeBorda)
{
  const std::string muitosA(4096, 'a');
  // 31 "*a" pairs and a final "*b". Against 4096 'a' the final 'b' is never found, so every
  // earlier choice would be retried.
  const std::string estrelas = Repetir("*a", 31) + "*b";
  // Trecho longo de muitos caracteres distintos entre '*': a busca rápida não pode confundi-los.
  const std::string variados = "abcdefghijklmnopqrstuvwxyz0123456789çãõéíúâ";
  const std::string variadosMaiusculos = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ÇÃÕÉÍÚÂ";
  std::string quaseVariados = variados;
  // Index 20 is in the ASCII part of the string. Changing it removes the only exact copy of the
  // run from the text.
  quaseVariados[20] = 'x';
  const std::vector<CasoXLike> casos = {
      {"LIB.DLL", "*.dll", true, false},
      {"lib.dll", "*.dll", true, true},
      {"README", "*.*", false, false},
      {"a.b", "*.*", true, true},
      {"", "*", true, true},
      {"qualquer coisa", "*", true, true},
      {"", "", false, false},
      {"abc", "", false, false},
      {"abc", "a?c", true, true},
      {"ac", "a?c", false, false},
      {"abbc", "a?c", false, false},
      {"", "?", false, false},
      {"aab", "*a", false, false},
      {"ba", "*a", true, true},
      {"axxb", "*a*b", true, true},
      {"a", "a*?", true, true},
      {"a", "a?*", true, true},
      {"a", "a?", false, false},
      {"ab", "a?", true, true},
      {"a.doc", ">*.txt", true, true},
      {"abc", ">*.txt", true, true},
      {"a.txt", ">*.txt", false, false},
      {"A.TXT", ">*.txt", false, true},
      {"abcd", ">abc", true, true},
      {"xbc", ">abc", true, true},
      {"abc", ">abc", false, false},
      {"a>b", "a>b", true, true},
      {"ab", "a>b", false, false},
      {"", ">", false, false},
      {"x", ">", true, true},
      // Maiúsculas pelo locale também fora do ASCII; '?' vale um caractere, não um byte.
      {"ação.txt", "AÇÃO.*", true, false},
      {"ç", "?", true, true},
      {"çã", "?", false, false},
      // Casos de pior caso: sem a poda da pilha levariam tempo exponencial.
      {muitosA, estrelas, false, false},
      {muitosA + "b", estrelas, true, true},
      {muitosA + "c", Repetir("*a", 31) + "*c", true, true},
      {muitosA, "*" + std::string(62, 'a') + "b", false, false},
      {muitosA, ">" + estrelas, true, true},
      {"zz" + variados + "zz", "*" + variadosMaiusculos + "*", true, false},
      {"zz" + variados + "zz", "*" + variados + "?*", true, true},
      {"zz" + quaseVariados + "zz", "*" + variados + "*", false, false},
      {Repetir(quaseVariados, 20) + variados + "!", "*" + variados + "*", true, true},
  };
  for (const CasoXLike& c : casos) {
    // The label is cut to 40 bytes because some texts here are 4096 characters long.
    const std::string rotulo = "'" + c.texto.substr(0, 40) + "' contra '" + c.mascara.substr(0, 40) + "'";
    EXPECT_EQ(XLike(c.texto, c.mascara, false), c.semDiferenciar) << rotulo << " sem diferenciar";
    EXPECT_EQ(XLike(c.texto, c.mascara, true), c.diferenciando) << rotulo << " diferenciando";
  }
}

TEST(XLike, IgualAoAlgoritmoComPilhaEmTodasAsMascarasCurtas)
{
  // Todas as máscaras de até 5 caracteres sobre "ab*?>" contra todos os textos de até 5 sobre "ab".
  const auto todas = [](const std::string& alfabeto, std::size_t maximo) {
    std::vector<std::string> r{""};
    for (std::size_t ini = 0; ini < r.size(); ++ini) {
      if (r[ini].size() == maximo)
        continue;
      for (const char ch : alfabeto)
        r.push_back(r[ini] + ch);
    }
    return r;
  };
  const std::vector<std::string> mascaras = todas("ab*?>", 5);
  const std::vector<std::string> textos = todas("ab", 5);
  int divergencias = 0;
  for (const std::string& m : mascaras) {
    for (const std::string& t : textos) {
      // Every divergence is counted, but only the first ten are reported, so a broken matcher does
      // not flood the output.
      if (XLike(t, m, true) != XLikeReferencia(t, m, true) && ++divergencias <= 10)
        ADD_FAILURE() << "'" << t << "' contra '" << m << "'";
    }
  }
  EXPECT_EQ(divergencias, 0);
}

TEST(XLike, IgualAoAlgoritmoComPilhaEmCasosAleatorios)
{
  // The fixed seed makes the 60000 pairs the same on every run. Repeated letters in the alphabets
  // make 'a', '?' and '*' more frequent.
  std::mt19937 gerador(20240611u);
  const std::string alfabetoMascara = "aab?AB*?*>";
  // The text alphabet includes '>', '?' and '*', so wildcard characters also appear in the text,
  // where they must be matched as literals.
  const std::string alfabetoTexto = "aabAB>?*";
  const auto sortear = [&](const std::string& alfabeto, std::size_t maximo) {
    std::string s(std::uniform_int_distribution<std::size_t>(0, maximo)(gerador), ' ');
    for (char& ch : s)
      ch = alfabeto[std::uniform_int_distribution<std::size_t>(0, alfabeto.size() - 1)(gerador)];
    return s;
  };
  int divergencias = 0;
  for (int k = 0; k < 60000; ++k) {
    const std::string m = sortear(alfabetoMascara, 10);
    const std::string t = sortear(alfabetoTexto, 14);
    // Odd iterations compare with case sensitivity and even ones without it.
    const bool diferenciar = (k & 1) != 0;
    if (XLike(t, m, diferenciar) != XLikeReferencia(t, m, diferenciar) && ++divergencias <= 10)
      ADD_FAILURE() << "'" << t << "' contra '" << m << "'" << (diferenciar ? " diferenciando" : "");
  }
  EXPECT_EQ(divergencias, 0);
}

TEST(XLike, IgualAoAlgoritmoComPilhaEmTrechosLongos)
{
  // Trechos de até 75 caracteres entre poucos '*', contra textos que são a própria máscara
  // preenchida e levemente alterada: casamentos e quase-casamentos em trechos curtos e longos.
  std::mt19937 gerador(7u);
  const auto sortear = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
  const std::string letras = "aaaaaabbA?";
  int casaram = 0;
  int divergencias = 0;
  for (int k = 0; k < 20000; ++k) {
    // One mask in five starts with '>', so inverted results are also compared on long runs.
    std::string m = sortear(0, 4) == 0 ? ">" : "";
    const int estrelas = sortear(0, 3);
    for (int s = 0; s <= estrelas; ++s) {
      if (s > 0)
        m += '*';
      for (int i = sortear(0, 75); i > 0; --i)
        m += letras[static_cast<std::size_t>(sortear(0, 9))];
    }
    if (sortear(0, 3) == 0)
      m += '*';
    std::string t;
    // The text is the mask filled in. Each '*' becomes 0 to 30 characters, mostly 'a', each '?'
    // becomes one 'a' or 'b', and the '>' is dropped. Literals, including 'A', are copied.
    for (const char ch : m) {
      if (ch == '*') {
        for (int i = sortear(0, 30); i > 0; --i)
          t += sortear(0, 5) ? 'a' : 'b';
      } else if (ch == '?') {
        t += sortear(0, 1) ? 'a' : 'b';
      } else if (ch != '>') {
        t += ch;
      }
    }
    // Up to two characters are replaced and one in six texts loses a character. This turns many
    // matches into near-matches.
    for (int i = sortear(0, 2); i > 0 && !t.empty(); --i)
      t[static_cast<std::size_t>(sortear(0, static_cast<int>(t.size()) - 1))] = sortear(0, 1) ? 'a' : 'b';
    if (sortear(0, 5) == 0 && !t.empty())
      t.erase(static_cast<std::size_t>(sortear(0, static_cast<int>(t.size()) - 1)), 1);
    const bool diferenciar = (k & 1) != 0;
    const bool esperado = XLikeReferencia(t, m, diferenciar);
    casaram += esperado ? 1 : 0;
    if (XLike(t, m, diferenciar) != esperado && ++divergencias <= 10)
      ADD_FAILURE() << "'" << t << "' contra '" << m << "'" << (diferenciar ? " diferenciando" : "");
  }
  EXPECT_EQ(divergencias, 0);
  // Os casos só provam algo se houver dos dois resultados.
  EXPECT_GT(casaram, 2000);
  EXPECT_LT(casaram, 18000);
}

// The expectations show the behaviour. Each piece between separators is trimmed of spaces and
// tabs, empty pieces never match, and the list matches when any piece does. In the last case the
// '>' inverts only its own piece, so "abc" matches through ">*.txt".
TEST(XLikeLista, PecasAparadasEVazias)
{
  struct Caso
  {
    std::string texto;
    std::string mascaras;
    char separador;
    bool esperado;
  };
  const std::vector<Caso> casos = {
      {"x.exe", " *.dll ; *.exe ;", ';', true},
      {"x.dll", " *.dll ; *.exe ;", ';', true},
      {"x.txt", " *.dll ; *.exe ;", ';', false},
      {"x.exe", "", ';', false},
      {"x.exe", ";", ';', false},
      {"x.exe", " ; \t;", ';', false},
      {"x.exe", ";;*.exe", ';', true},
      {"X.EXE", "*.dll|*.exe", '|', true},
      // Com outro separador, ';' é um caractere comum da máscara.
      {"x.exe", "*.dll;*.exe", '|', false},
      {"a;b", "a;b", '|', true},
      {"abc", ">*.txt;*.doc", ';', true},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(XLikeLista(c.texto, c.mascaras, c.separador, false), c.esperado)
        << "'" << c.texto << "' contra '" << c.mascaras << "'";
  // Here the case-sensitive call rejects the uppercase name that the call below accepts.
  EXPECT_FALSE(XLikeLista("X.EXE", "*.exe", ';', true));
  EXPECT_TRUE(XLikeLista("X.EXE", "*.exe", ';', false));
}
