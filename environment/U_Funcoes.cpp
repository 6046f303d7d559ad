#include "environment/U_Funcoes.h"

#include "comum/tokens.h"
#include "plataforma/arquivos.h"
#include "plataforma/pasta.h"
#include "plataforma/texto.h"
#include "plataforma/utf.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

constexpr std::size_t kNenhum = static_cast<std::size_t>(-1);

// Trecho da máscara entre dois '*': do primeiro ao último literal, com '?' valendo qualquer um.
bool TrechoEm(const std::u32string& texto, const std::u32string& mascara, std::size_t ini, std::size_t fim,
              std::size_t u)
{
  for (std::size_t k = ini; k < fim; ++k, ++u)
    if (mascara[k] != U'?' && mascara[k] != texto[u])
      return false;
  return true;
}

// Máscaras de bits do Shift-And para um trecho de até 64 caracteres: bit k diz que o caractere
// serve na posição k do trecho. Tabela aberta pequena, porque o texto pode ter qualquer código.
class BitsDoTrecho
{
public:
  BitsDoTrecho(const std::u32string& mascara, std::size_t ini, std::size_t fim)
  {
    std::fill(std::begin(chave_), std::end(chave_), kVazio);
    for (std::size_t k = ini; k < fim; ++k) {
      const uint64_t bit = uint64_t{1} << (k - ini);
      if (mascara[k] == U'?') {
        curinga_ |= bit;
        continue;
      }
      std::size_t i = Espalhar(mascara[k]);
      while (chave_[i] != kVazio && chave_[i] != mascara[k])
        i = (i + 1) % kTamanho;
      chave_[i] = mascara[k];
      bits_[i] |= bit;
    }
  }

  uint64_t operator()(char32_t c) const
  {
    for (std::size_t i = Espalhar(c);; i = (i + 1) % kTamanho) {
      if (chave_[i] == c)
        return bits_[i] | curinga_;
      if (chave_[i] == kVazio)
        return curinga_;
    }
  }

private:
  static constexpr std::size_t kTamanho = 128;    // o dobro do maior trecho: a tabela nunca enche
  static constexpr char32_t kVazio = 0xFFFFFFFFu; // nenhum código de caractere chega a isto
  static std::size_t Espalhar(char32_t c) { return (static_cast<uint32_t>(c) * 0x9E3779B1u) >> 25; }

  char32_t chave_[kTamanho];
  uint64_t bits_[kTamanho] = {};
  uint64_t curinga_ = 0;
};

// Primeira posição u >= T onde o trecho cabe inteiro e casa, ou kNenhum.
std::size_t BuscarTrecho(const std::u32string& texto, const std::u32string& mascara, std::size_t ini,
                         std::size_t fim, std::size_t T)
{
  const std::size_t LT = texto.size();
  const std::size_t tamanho = fim - ini;
  if (T + tamanho > LT)
    return kNenhum;
  // Trechos curtos: comparação direta. Longos: Shift-And, linear no texto, para que um trecho de
  // 60 caracteres quase igual ao texto não custe 60 comparações por posição.
  if (tamanho <= 16 || tamanho > 64) {
    const auto limite = texto.begin() + static_cast<std::ptrdiff_t>(LT - tamanho + 1);
    for (auto i = texto.begin() + static_cast<std::ptrdiff_t>(T);; ++i) {
      i = std::find(i, limite, mascara[ini]);
      if (i == limite)
        return kNenhum;
      const auto u = static_cast<std::size_t>(i - texto.begin());
      if (TrechoEm(texto, mascara, ini, fim, u))
        return u;
    }
  }
  const BitsDoTrecho bits(mascara, ini, fim);
  const uint64_t ultimo = uint64_t{1} << (tamanho - 1);
  uint64_t estado = 0;
  for (std::size_t p = T; p < LT; ++p) {
    estado = ((estado << 1) | 1u) & bits(texto[p]);
    if (estado & ultimo)
      return p + 1 - tamanho;
  }
  return kNenhum;
}

// O algoritmo de referência volta por uma pilha de escolhas (o literal achado depois de cada
// '*'), mas o resultado é o mesmo trecho a trecho, sem pilha: a busca de um literal depois de um
// '*' cobre todas as posições dali em diante, e voltar a uma escolha anterior só leva os trechos
// seguintes para mais adiante, com menos texto. Por isso basta achar cada trecho entre '*' na
// primeira posição em que casa; quando um trecho não cabe mais, nada casa. O último trecho sem '*'
// depois tem de terminar junto com o texto. Com a pilha, "*a*a*a...*b" contra um texto longo de
// 'a' levaria tempo exponencial; assim o custo é linear no texto.
bool Casar(const std::u32string& texto, const std::u32string& mascara)
{
  const std::size_t LT = texto.size();
  const std::size_t LP = mascara.size();
  std::size_t P = 0;
  bool invertido = false;
  if (LP > 0 && mascara[0] == U'>') {
    invertido = true;
    P = 1;
  }
  const bool casa = !invertido;
  const bool naoCasa = invertido;
  std::size_t T = 0;
  std::size_t pular = 0;

  // Começo ancorado: até o primeiro '*', cada literal na sua posição.
  for (; P < LP && mascara[P] != U'*'; ++P) {
    if (mascara[P] == U'?') {
      ++pular;
      continue;
    }
    T += pular;
    pular = 0;
    if (T >= LT || texto[T] != mascara[P])
      return naoCasa;
    ++T;
  }
  if (P == LP)
    return T + pular == LT ? casa : naoCasa;

  for (;;) {
    for (; P < LP && (mascara[P] == U'*' || mascara[P] == U'?'); ++P)
      if (mascara[P] == U'?')
        ++pular;
    // Uma sequência final de '*' e '?' aceita qualquer resto, até um mais curto que os '?'.
    if (P == LP)
      return casa;
    std::size_t fim = P;     // depois do último literal do trecho
    std::size_t proximo = P; // o próximo '*', ou o fim da máscara
    for (; proximo < LP && mascara[proximo] != U'*'; ++proximo)
      if (mascara[proximo] != U'?')
        fim = proximo + 1;
    T += pular;
    // Os '?' depois do último literal contam para o trecho seguinte.
    pular = proximo - fim;
    if (T >= LT)
      return naoCasa;
    const std::size_t tamanho = fim - P;
    if (proximo == LP) {
      if (LT < pular + tamanho || LT - pular - tamanho < T)
        return naoCasa;
      return TrechoEm(texto, mascara, P, fim, LT - pular - tamanho) ? casa : naoCasa;
    }
    const std::size_t u = BuscarTrecho(texto, mascara, P, fim, T);
    if (u == kNenhum)
      return naoCasa;
    T = u + tamanho;
    P = proximo;
  }
}

struct Varredura
{
  const std::string& incluir;
  const std::string& excluir;
  ListaComValor* arquivos;
  ListaComValor* pastas;
  bool recursivo;
  int32_t* contPastas;
  int32_t* contArquivos;
  bool guardarData;
  const std::function<void()>& aoProgredir;

  struct Entrada
  {
    std::string nome;
    bool pasta;
    bool link;
    uint32_t valor;
  };

  bool Aceita(const std::string& nome, bool pasta) const
  {
    bool aceita = true;
    if (!incluir.empty() && !XLikeLista(nome, incluir, ';', false))
      aceita = false;
    else if (!excluir.empty() && XLikeLista(nome, excluir, ';', false))
      aceita = false;
    if (aceita)
      return true;
    // Incluir nunca deixa uma pasta de fora; Excluir só com o nome entre separadores.
    if (!pasta)
      return false;
    const std::string cercado = std::string(1, kSeparadorPasta) + nome + kSeparadorPasta;
    return !XLikeLista(cercado, excluir, ';', false);
  }

  void Contar(int32_t* contador) const
  {
    if (contador == nullptr)
      return;
    // Soma sem sinal: um contador no limite dá a volta em vez de ser comportamento indefinido.
    *contador = static_cast<int32_t>(static_cast<uint32_t>(*contador) + 1u);
    if (*contador % 20 == 0 && aoProgredir)
      aoProgredir();
  }

  // pasta vem vazia ou terminada pelo separador.
  void Listar(const std::string& pasta)
  {
    std::vector<Entrada> entradas;
    {
      // A pasta é lida inteira e fechada antes de descer: uma árvore funda não acumula pastas
      // abertas até esgotar os descritores.
      LeitorPasta leitor(pasta);
      if (!leitor.aberta())
        return;
      while (leitor.proxima()) {
        const std::string& nome = leitor.nome();
        if (nome == "." || nome == "..")
          continue;
        const bool ehPasta = leitor.ehPasta();
        if (ehPasta ? (pastas == nullptr && !recursivo) : arquivos == nullptr)
          continue;
        if (!Aceita(nome, ehPasta))
          continue;
        uint32_t valor = 0;
        if (!ehPasta)
          valor = guardarData ? leitor.dataHoraDos() : leitor.tamanhoBaixo();
        entradas.push_back({nome, ehPasta, leitor.ehLink(), valor});
      }
    }
    for (Entrada& e : entradas) {
      if (!e.pasta) {
        arquivos->push_back({pasta + e.nome, e.valor});
        Contar(contArquivos);
        continue;
      }
      if (pastas != nullptr) {
        pastas->push_back({pasta + e.nome, 0});
        Contar(contPastas);
      }
      if (recursivo && !e.link)
        Listar(pasta + e.nome + kSeparadorPasta);
    }
  }
};

} // namespace

bool XLike(const std::string& Texto, const std::string& Mascara, bool DiferenciarMaiusculas)
{
  if (Mascara.empty())
    return false;
  if (DiferenciarMaiusculas)
    return Casar(Utf8ParaU32(Texto), Utf8ParaU32(Mascara));
  return Casar(MaiusculasLocal(Utf8ParaU32(Texto)), MaiusculasLocal(Utf8ParaU32(Mascara)));
}

bool XLikeLista(const std::string& Texto, const std::string& Mascaras, char Separador,
                bool DiferenciarMaiusculas)
{
  if (Mascaras.empty())
    return false;
  std::string copia = Mascaras;
  for (;;) {
    std::string peca;
    const std::size_t pos = copia.find(Separador);
    if (pos != std::string::npos) {
      peca = copia.substr(0, pos);
      copia.erase(0, pos + 1);
    } else {
      peca.swap(copia);
    }
    const bool casou = XLike(Texto, AparaBrancos(peca), DiferenciarMaiusculas);
    if (casou || copia.empty())
      return casou;
  }
}

void ListarArquivos(const std::string& Pasta, const std::string& Incluir, const std::string& Excluir,
                    ListaComValor* ListaArquivos, ListaComValor* ListaPastas, bool Recursivo,
                    int32_t* ContPastas, int32_t* ContArquivos, bool GuardarData,
                    const std::function<void()>& aoProgredir)
{
  if (ListaArquivos == nullptr && ListaPastas == nullptr)
    return;
  std::string pasta = Pasta;
  if (!pasta.empty() && pasta.back() != kSeparadorPasta)
    pasta += kSeparadorPasta;
  Varredura v{Incluir,    Excluir,      ListaArquivos, ListaPastas, Recursivo,
              ContPastas, ContArquivos, GuardarData,   aoProgredir};
  v.Listar(pasta);
}
