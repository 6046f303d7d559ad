#include "plataforma/versao.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

// Tudo aqui lê arquivos de fora (qualquer coisa que esteja no lugar do gbak ou da biblioteca):
// cada leitura é conferida contra o tamanho e as somas de deslocamentos são feitas em 64 bits.

namespace {

class FonteMemoria : public FonteBytes
{
public:
  explicit FonteMemoria(const std::string& bytes)
      : bytes_(bytes)
  {
  }
  std::uint64_t tamanho() const override { return bytes_.size(); }
  bool ler(std::uint64_t pos, void* destino, std::size_t n) const override
  {
    if (pos > bytes_.size() || n > bytes_.size() - pos)
      return false;
    std::memcpy(destino, bytes_.data() + pos, n);
    return true;
  }

private:
  const std::string& bytes_;
};

bool Ler16(const FonteBytes& f, std::uint64_t pos, std::uint16_t& v)
{
  unsigned char b[2];
  if (!f.ler(pos, b, sizeof b))
    return false;
  v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool Ler32(const FonteBytes& f, std::uint64_t pos, std::uint32_t& v)
{
  unsigned char b[4];
  if (!f.ler(pos, b, sizeof b))
    return false;
  v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return true;
}

// ---- PE -------------------------------------------------------------------------------------

constexpr std::uint32_t kAssinaturaPE = 0x00004550; // "PE\0\0"
constexpr std::uint16_t kOpcionalPE32 = 0x10B;
constexpr std::uint16_t kOpcionalPE32Mais = 0x20B;
constexpr std::uint32_t kDiretorioRecursos = 2;
constexpr std::uint32_t kTipoVersao = 16; // RT_VERSION
constexpr std::uint32_t kSubdiretorio = 0x80000000;
constexpr std::uint32_t kAssinaturaFixa = 0xFEEF04BD;
constexpr std::uint64_t kTamanhoInfoFixa = 52; // sizeof(VS_FIXEDFILEINFO)
// wLength, wValueLength, wType e L"VS_VERSION_INFO" com o nulo, alinhados a 4.
constexpr std::uint64_t kInicioInfoFixa = 40;

struct Secao
{
  std::uint64_t endereco; // VirtualAddress
  std::uint64_t tamanho;  // SizeOfRawData: só o que está de fato no arquivo
  std::uint64_t posicao;  // PointerToRawData
};

class ImagemPE
{
public:
  explicit ImagemPE(const FonteBytes& f)
      : f_(f)
  {
  }

  // Cabeçalhos e tabela de seções; false quando não é um PE coerente.
  bool abrir(std::uint32_t& rvaRecursos)
  {
    std::uint16_t mz = 0;
    std::uint32_t novoCabecalho = 0, assinatura = 0;
    if (!Ler16(f_, 0, mz) || mz != 0x5A4D || !Ler32(f_, 0x3C, novoCabecalho) ||
        !Ler32(f_, novoCabecalho, assinatura) || assinatura != kAssinaturaPE)
      return false;
    const std::uint64_t arquivo = std::uint64_t{novoCabecalho} + 4;
    std::uint16_t quantasSecoes = 0, tamanhoOpcional = 0, magica = 0;
    const std::uint64_t opcional = arquivo + 20;
    if (!Ler16(f_, arquivo + 2, quantasSecoes) || !Ler16(f_, arquivo + 16, tamanhoOpcional) ||
        !Ler16(f_, opcional, magica))
      return false;
    std::uint64_t posQuantidade = 0, posDiretorios = 0;
    if (magica == kOpcionalPE32) {
      posQuantidade = 92;
      posDiretorios = 96;
    } else if (magica == kOpcionalPE32Mais) {
      posQuantidade = 108;
      posDiretorios = 112;
    } else {
      return false;
    }
    std::uint32_t quantosDiretorios = 0;
    const std::uint64_t posRecursos = posDiretorios + 8 * kDiretorioRecursos;
    if (!Ler32(f_, opcional + posQuantidade, quantosDiretorios) || quantosDiretorios <= kDiretorioRecursos ||
        posRecursos + 8 > tamanhoOpcional || !Ler32(f_, opcional + posRecursos, rvaRecursos) ||
        rvaRecursos == 0)
      return false;

    const std::uint64_t tabela = opcional + tamanhoOpcional;
    if (tabela + 40 * std::uint64_t{quantasSecoes} > f_.tamanho())
      return false;
    secoes_.reserve(quantasSecoes);
    for (std::uint64_t i = 0; i < quantasSecoes; ++i) {
      std::uint32_t endereco = 0, tamanho = 0, posicao = 0;
      const std::uint64_t s = tabela + 40 * i;
      if (!Ler32(f_, s + 12, endereco) || !Ler32(f_, s + 16, tamanho) || !Ler32(f_, s + 20, posicao))
        return false;
      secoes_.push_back({endereco, tamanho, posicao});
    }
    return true;
  }

  // Posição no arquivo de n bytes a partir do endereço virtual; todos dentro de uma só seção.
  bool mapear(std::uint64_t rva, std::uint64_t n, std::uint64_t& pos) const
  {
    for (const Secao& s : secoes_) {
      if (rva < s.endereco)
        continue;
      const std::uint64_t desloc = rva - s.endereco;
      if (desloc <= s.tamanho && n <= s.tamanho - desloc) {
        pos = s.posicao + desloc;
        return pos <= f_.tamanho() && n <= f_.tamanho() - pos;
      }
    }
    return false;
  }

  const FonteBytes& fonte() const { return f_; }

private:
  const FonteBytes& f_;
  std::vector<Secao> secoes_;
};

// Um diretório de recursos: a posição no arquivo das suas entradas, que têm de estar todas ali.
bool EntradasDoDiretorio(const ImagemPE& pe, std::uint64_t rvaDiretorio, std::uint64_t& pos,
                         std::uint32_t& quantas)
{
  std::uint64_t cabecalho = 0;
  std::uint16_t comNome = 0, comId = 0;
  if (!pe.mapear(rvaDiretorio, 16, cabecalho) || !Ler16(pe.fonte(), cabecalho + 12, comNome) ||
      !Ler16(pe.fonte(), cabecalho + 14, comId))
    return false;
  quantas = std::uint32_t{comNome} + comId;
  return quantas > 0 && pe.mapear(rvaDiretorio + 16, 8 * std::uint64_t{quantas}, pos);
}

// Só três níveis (tipo, nome, idioma) e sem recursão: um diretório que aponta para si mesmo ou
// para o raiz não prende a leitura.
bool DadosDaVersao(const ImagemPE& pe, std::uint32_t rvaRecursos, std::uint64_t& pos, std::uint64_t& tamanho)
{
  const FonteBytes& f = pe.fonte();
  std::uint64_t entradas = 0;
  std::uint32_t quantas = 0, destino = 0;
  if (!EntradasDoDiretorio(pe, rvaRecursos, entradas, quantas))
    return false;
  bool achou = false;
  for (std::uint32_t i = 0; i < quantas && !achou; ++i) {
    std::uint32_t nome = 0;
    if (!Ler32(f, entradas + 8 * std::uint64_t{i}, nome) ||
        !Ler32(f, entradas + 8 * std::uint64_t{i} + 4, destino))
      return false;
    achou = nome == kTipoVersao;
  }
  if (!achou || (destino & kSubdiretorio) == 0)
    return false;
  // O primeiro nome e, nele, o primeiro idioma.
  if (!EntradasDoDiretorio(pe, std::uint64_t{rvaRecursos} + (destino & ~kSubdiretorio), entradas, quantas) ||
      !Ler32(f, entradas + 4, destino) || (destino & kSubdiretorio) == 0)
    return false;
  if (!EntradasDoDiretorio(pe, std::uint64_t{rvaRecursos} + (destino & ~kSubdiretorio), entradas, quantas) ||
      !Ler32(f, entradas + 4, destino) || (destino & kSubdiretorio) != 0)
    return false;
  std::uint64_t entradaDados = 0;
  std::uint32_t rvaDados = 0, tamanhoDados = 0;
  if (!pe.mapear(std::uint64_t{rvaRecursos} + destino, 16, entradaDados) ||
      !Ler32(f, entradaDados, rvaDados) || !Ler32(f, entradaDados + 4, tamanhoDados))
    return false;
  tamanho = tamanhoDados;
  return pe.mapear(rvaDados, tamanho, pos);
}

std::string VersaoPE(const FonteBytes& f, bool formaCurta)
{
  ImagemPE pe(f);
  std::uint32_t rvaRecursos = 0;
  std::uint64_t bloco = 0, tamanho = 0;
  if (!pe.abrir(rvaRecursos) || !DadosDaVersao(pe, rvaRecursos, bloco, tamanho))
    return {};
  // VS_VERSIONINFO: a informação fixa vem logo depois da chave, e tem de caber no bloco declarado.
  std::uint16_t comprimento = 0, comprimentoValor = 0;
  if (!Ler16(f, bloco, comprimento) || !Ler16(f, bloco + 2, comprimentoValor) || comprimento > tamanho ||
      comprimento < kInicioInfoFixa + kTamanhoInfoFixa || comprimentoValor < kTamanhoInfoFixa)
    return {};
  static const char16_t kChave[] = u"VS_VERSION_INFO";
  for (std::uint64_t i = 0; i < sizeof kChave / sizeof kChave[0]; ++i) {
    std::uint16_t c = 0;
    if (!Ler16(f, bloco + 6 + 2 * i, c) || c != kChave[i])
      return {};
  }
  std::uint32_t assinatura = 0, ms = 0, ls = 0;
  const std::uint64_t fixa = bloco + kInicioInfoFixa;
  if (!Ler32(f, fixa, assinatura) || assinatura != kAssinaturaFixa || !Ler32(f, fixa + 8, ms) ||
      !Ler32(f, fixa + 12, ls))
    return {};
  return FormatarVersaoFixa(ms, ls, formaCurta);
}

// ---- ELF do Firebird ------------------------------------------------------------------------

// A string de build é "LI-V3.0.11.33637 Firebird 3.0": plataforma (LI), tipo de build (V),
// versão e nome. A mesma biblioteca traz também "LI-V6.3.11.3363737 Firebird 3.0", a versão que
// ela anuncia como compatível com o InterBase; a do Firebird é a que começa pelo "X.Y" do nome.
constexpr std::size_t kMaxDigitos = 9; // cabe em 32 bits
// Maior string de build aceita, com folga: prefixo, 4 números, " Firebird ", X.Y.
constexpr std::size_t kMaxBuild = 128;
constexpr std::size_t kBlocoLeitura = std::size_t{1} << 16;

bool Maiuscula(char c)
{
  return c >= 'A' && c <= 'Z';
}

bool Numero(std::string_view s, std::size_t& p, std::uint32_t& v)
{
  std::size_t n = 0;
  v = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
    if (++n > kMaxDigitos)
      return false;
    v = v * 10 + static_cast<std::uint32_t>(s[p++] - '0');
  }
  return n > 0;
}

bool Literal(std::string_view s, std::size_t& p, std::string_view texto)
{
  if (s.substr(p, texto.size()) != texto)
    return false;
  p += texto.size();
  return true;
}

bool StringDeBuild(std::string_view s, std::size_t p, bool formaCurta, std::string& versao)
{
  if (s.size() - p < 4 || s[p + 2] != '-' || !Maiuscula(s[p]) || !Maiuscula(s[p + 1]) || !Maiuscula(s[p + 3]))
    return false;
  p += 4;
  std::uint32_t partes[4];
  for (int i = 0; i < 4; ++i)
    if ((i > 0 && !Literal(s, p, ".")) || !Numero(s, p, partes[i]))
      return false;
  std::uint32_t maior = 0, menor = 0;
  if (!Literal(s, p, " Firebird ") || !Numero(s, p, maior) || !Literal(s, p, ".") || !Numero(s, p, menor) ||
      maior != partes[0] || menor != partes[1])
    return false;
  versao = std::to_string(partes[0]) + '.' + std::to_string(partes[1]);
  if (!formaCurta)
    versao += '.' + std::to_string(partes[2]) + '.' + std::to_string(partes[3]);
  return true;
}

// Varre o arquivo em blocos; a janela guarda o fim do bloco anterior para a string que o cruza.
std::string VersaoFirebird(const FonteBytes& f, bool formaCurta)
{
  static const char kMagicaElf[4] = {0x7f, 'E', 'L', 'F'};
  char magica[4];
  if (!f.ler(0, magica, sizeof magica) || std::memcmp(magica, kMagicaElf, sizeof magica) != 0)
    return {};
  const std::uint64_t total = f.tamanho();
  std::uint64_t lidos = 0;
  std::string janela;
  for (;;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlocoLeitura, total - lidos));
    const std::size_t antes = janela.size();
    janela.resize(antes + n);
    if (n > 0 && !f.ler(lidos, &janela[antes], n))
      return {};
    lidos += n;
    const bool fim = lidos >= total;
    // Fora do fim, só começos com a string inteira na janela; os outros ficam para a próxima.
    const std::size_t limite = fim ? janela.size() : janela.size() - kMaxBuild;
    std::string versao;
    for (std::size_t i = 0; i < limite; ++i)
      if (StringDeBuild(janela, i, formaCurta, versao))
        return versao;
    if (fim)
      return {};
    janela.erase(0, limite);
  }
}

} // namespace

std::string FormatarVersaoFixa(std::uint32_t versaoMS, std::uint32_t versaoLS, bool formaCurta)
{
  std::string v = std::to_string(versaoMS >> 16) + '.' + std::to_string(versaoMS & 0xFFFF);
  if (!formaCurta)
    v += '.' + std::to_string(versaoLS >> 16) + '.' + std::to_string(versaoLS & 0xFFFF);
  return v;
}

std::string VersaoDoConteudo(const FonteBytes& fonte, bool formaCurta)
{
  char inicio[2];
  if (!fonte.ler(0, inicio, sizeof inicio))
    return {};
  if (inicio[0] == 'M' && inicio[1] == 'Z')
    return VersaoPE(fonte, formaCurta);
  return VersaoFirebird(fonte, formaCurta);
}

std::string VersaoDeRecursoPE(const std::string& bytes, bool formaCurta)
{
  return VersaoPE(FonteMemoria(bytes), formaCurta);
}

std::string VersaoDeBinarioFirebird(const std::string& bytes, bool formaCurta)
{
  return VersaoFirebird(FonteMemoria(bytes), formaCurta);
}
