/*
 * Reads one product's settings from the config file. A missing or unreadable file, a file without
 * sections or an unknown product each end in a situation and an operator warning rather than an
 * exception. Lines before the first [section] set the global padrao and tempo_conexao, and lines
 * inside a section set servidor, banco and tempo_conexao for that section. After parsing, the
 * requested product is chosen, else padrao, else the first section, and its timeout falls back to
 * the global one.
 */
#include "launcher/configuracao.h"

#include "comum/tokens.h"
#include "launcher/argumentos.h"
#include "plataforma/arquivos.h"
#include "plataforma/erros.h"

#include <cctype>
#include <sstream>
#include <vector>

const char* const kArquivoConfExecomando = "execomando.conf";

namespace {

struct Secao
{
  std::string nome;
  std::string servidor, banco, tempo;
};

// Compares byte by byte with ASCII case folding; strings of different lengths never match.
bool MesmoTextoSemCaixa(const std::string& a, const std::string& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Um tempo fora de 1 a 300 s não vale: fica o padrão.
int TempoValido(const std::string& texto, int padrao)
{
  // Accepts only 1 to 3 decimal digits: "45" gives 45, while "0", "301", "1000", "+5" or an empty
  // string give the fallback.
  if (texto.empty() || texto.size() > 3)
    return padrao;
  int valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '9')
      return padrao;
    valor = valor * 10 + (c - '0');
  }
  return valor >= 1 && valor <= 300 ? valor : padrao;
}

} // namespace

ConfProduto LerConfProduto(const std::string& caminho, const std::string& produtoPedido)
{
  ConfProduto r;
  r.produto = produtoPedido;
  const std::string complemento = ". Informe o servidor e o banco.";
  std::string conteudo;
  try {
    conteudo = LerArquivoBinario(caminho);
  } catch (const ErroSistema& e) {
    // Only a missing file is told apart; any other read failure shows the system message.
    if (e.codigo() == kErroNaoExiste) {
      r.situacao = SituacaoConf::ArquivoAusente;
      r.aviso = "Sem " + caminho + complemento;
    } else {
      r.situacao = SituacaoConf::ArquivoIlegivel;
      r.aviso = e.what() + complemento;
    }
    return r;
  }
  // A leading UTF-8 byte order mark is dropped so the first line still parses.
  if (conteudo.compare(0, 3, "\xEF\xBB\xBF") == 0)
    conteudo.erase(0, 3);

  std::string padrao, tempoGeral;
  std::vector<Secao> secoes;
  std::istringstream linhas(conteudo);
  std::string linha;
  while (std::getline(linhas, linha)) {
    linha = AparaBrancos(linha);
    if (linha.empty() || linha[0] == '#' || linha[0] == ';')
      continue;
    if (linha.front() == '[' && linha.back() == ']') {
      // A repeated section name adds a second entry; the lookup below keeps the first match.
      secoes.push_back({AparaBrancos(linha.substr(1, linha.size() - 2)), {}, {}, {}});
      continue;
    }
    const auto igual = linha.find('=');
    if (igual == std::string::npos)
      continue;
    const std::string chave = AparaBrancos(linha.substr(0, igual));
    const std::string valor = AparaBrancos(linha.substr(igual + 1));
    // A key counts only where it belongs: padrao only before any section, servidor and banco only
    // inside one. A repeated key keeps its last value.
    if (secoes.empty()) {
      if (MesmoTextoSemCaixa(chave, "padrao"))
        padrao = valor;
      else if (MesmoTextoSemCaixa(chave, "tempo_conexao"))
        tempoGeral = valor;
    } else if (MesmoTextoSemCaixa(chave, "servidor")) {
      secoes.back().servidor = valor;
    } else if (MesmoTextoSemCaixa(chave, "banco")) {
      secoes.back().banco = valor;
    } else if (MesmoTextoSemCaixa(chave, "tempo_conexao")) {
      secoes.back().tempo = valor;
    }
  }
  // Set before the SemProdutos return, so even that result carries the global timeout.
  r.tempoConexao = TempoValido(tempoGeral, kTempoConexaoPadrao);

  if (secoes.empty()) {
    r.situacao = SituacaoConf::SemProdutos;
    r.aviso = caminho + " não tem nenhum produto" + complemento;
    return r;
  }
  const std::string procurado = !produtoPedido.empty() ? produtoPedido : padrao;
  const Secao* achada = procurado.empty() ? &secoes.front() : nullptr;
  for (const auto& s : secoes)
    if (!achada && MesmoTextoSemCaixa(s.nome, procurado))
      achada = &s;
  if (!achada) {
    r.situacao = SituacaoConf::ProdutoDesconhecido;
    r.produto = procurado;
    r.aviso = "O produto \"" + procurado + "\" não tem seção em " + caminho + complemento;
    return r;
  }
  r.produto = achada->nome;
  r.servidor = achada->servidor;
  r.banco = achada->banco;
  r.tempoConexao = TempoValido(achada->tempo, r.tempoConexao);
  return r;
}
