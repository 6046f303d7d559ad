/*
 * Stores result cells, appended row by row, in blocks. Each block holds all its cell texts joined
 * together plus the end offset of each cell. A block closes when it reaches the row or byte limit.
 * When the in-memory total passes the window, the least recently used closed blocks are written
 * once to a temporary file and their memory is dropped. Ler finds a cell's block by binary search
 * on its first row, brings the block back if needed, and slices the text between the previous and
 * current end offsets.
 */
#include "launcher/linhas_resultado.h"

#include "plataforma/temporario.h"

#include <algorithm>

namespace {
// The top bit of an end offset marks NULL; the lower 63 bits hold the end position in the block's
// text.
constexpr std::uint64_t kNulo = std::uint64_t{1} << 63;
} // namespace

LinhasResultado::LinhasResultado(std::size_t colunas, LimitesLinhas limites)
    : colunas_(std::max<std::size_t>(colunas, 1))
    , limites_(limites)
{
  // The open block is created up front, so blocos_ is never empty and back() is always the block
  // receiving rows.
  blocos_.emplace_back();
}

LinhasResultado::~LinhasResultado() = default;

std::size_t LinhasResultado::Ocupacao(const Bloco& b) const
{
  // Capacity is measured rather than size, so the count reflects allocated memory; each end offset
  // costs 8 bytes.
  return b.dados.capacity() + b.fins.capacity() * sizeof(std::uint64_t);
}

void LinhasResultado::Valor(bool nulo, std::string_view texto)
{
  Bloco& b = blocos_.back();
  const std::size_t antes = Ocupacao(b);
  if (!nulo)
    b.dados.append(texto);
  // A NULL cell repeats the previous end, so its length is zero: after "ab" the end is 2, and a
  // NULL stores 2|kNulo.
  b.fins.push_back(b.dados.size() | (nulo ? kNulo : 0));
  // Only growth from reallocation changes the count, since capacity is compared before and after.
  bytesNaMemoria_ += Ocupacao(b) - antes;
  ++celulasNaLinha_;
}

void LinhasResultado::FimLinha()
{
  // Uma linha com menos valores que colunas (não acontece com um cursor) fica completa com NULL.
  while (celulasNaLinha_ < colunas_)
    Valor(true, {});
  celulasNaLinha_ = 0;
  Bloco& b = blocos_.back();
  ++b.linhas;
  ++linhas_;
  // With the defaults a block closes after 1000 rows or once its text reaches 2 MiB. The check
  // runs after the row, so one large value can push a block past bytesPorBloco.
  if (b.linhas >= limites_.linhasPorBloco || b.dados.size() >= limites_.bytesPorBloco)
    FecharBloco();
}

void LinhasResultado::FecharBloco()
{
  Bloco& b = blocos_.back();
  // The text size is kept so Trazer can size its buffer after dados has been released.
  b.bytesDados = b.dados.size();
  b.uso = ++relogio_;
  Bloco novo;
  novo.primeira = b.primeira + b.linhas;
  blocos_.push_back(std::move(novo));
  Ajustar(nullptr);
}

void LinhasResultado::Ajustar(const Bloco* fica)
{
  while (bytesNaMemoria_ > limites_.bytesNaMemoria) {
    Bloco* menos = nullptr;
    // The loop stops before the last block, so the open block is never sent to disk.
    for (std::size_t i = 0; i + 1 < blocos_.size(); ++i) {
      Bloco& b = blocos_[i];
      if (b.naMemoria && &b != fica && (!menos || b.uso < menos->uso))
        menos = &b;
    }
    // Only the open block or `fica` remain in memory, so the total can stay above the window.
    if (!menos)
      return;
    // A block already on disk is only dropped from memory; posicao still points to its copy.
    if (!menos->gravado) {
      if (!disco_)
        disco_ = std::make_unique<ArquivoTemporario>();
      // Um bloco completo não muda mais: vai uma vez, e volta quantas vezes for lido.
      menos->posicao = disco_->Acrescentar(menos->fins.data(), menos->fins.size() * sizeof(std::uint64_t));
      disco_->Acrescentar(menos->dados.data(), menos->dados.size());
      menos->gravado = true;
    }
    bytesNaMemoria_ -= Ocupacao(*menos);
    // Swapping with an empty string releases the capacity, which clear would keep.
    std::string().swap(menos->dados);
    std::vector<std::uint64_t>().swap(menos->fins);
    menos->naMemoria = false;
  }
}

void LinhasResultado::Trazer(Bloco& b)
{
  // uso is refreshed even when the block is already in memory, making it the most recently used.
  b.uso = ++relogio_;
  if (b.naMemoria)
    return;
  // Every row is padded to colunas_ cells, so a block has exactly linhas × colunas_ end offsets.
  std::vector<std::uint64_t> fins(b.linhas * colunas_);
  std::string dados(b.bytesDados, '\0');
  disco_->Ler(b.posicao, fins.data(), fins.size() * sizeof(std::uint64_t));
  disco_->Ler(b.posicao + fins.size() * sizeof(std::uint64_t), dados.data(), dados.size());
  b.fins = std::move(fins);
  b.dados = std::move(dados);
  b.naMemoria = true;
  bytesNaMemoria_ += Ocupacao(b);
  // Excluding b keeps the block just brought back in memory; evicting other blocks invalidates
  // views into them.
  Ajustar(&b);
}

LinhasResultado::Celula LinhasResultado::Ler(std::size_t linha, std::size_t coluna)
{
  // A row that is not yet complete counts as out of range; any out-of-range request returns a NULL
  // cell.
  if (linha >= linhas_ || coluna >= colunas_)
    return {true, {}};
  // O último bloco cuja primeira linha não passa da pedida.
  const auto it = std::upper_bound(blocos_.begin(), blocos_.end(), linha,
                                   [](std::size_t l, const Bloco& b) { return l < b.primeira; });
  // it - 1 is valid because the first block starts at row 0.
  Bloco& b = *(it - 1);
  Trazer(b);
  // With 3 columns, a block starting at row 1000, and row 1002, column 1: i = 2*3+1 = 7.
  const std::size_t i = (linha - b.primeira) * colunas_ + coluna;
  const std::uint64_t fim = b.fins[i];
  const std::uint64_t inicio = i == 0 ? 0 : b.fins[i - 1] & ~kNulo;
  if (fim & kNulo)
    return {true, {}};
  return {false, std::string_view(b.dados).substr(inicio, (fim & ~kNulo) - inicio)};
}

std::size_t LinhasResultado::BlocosNaMemoria() const
{
  return static_cast<std::size_t>(
      std::count_if(blocos_.begin(), blocos_.end(), [](const Bloco& b) { return b.naMemoria; }));
}

std::uint64_t LinhasResultado::BytesNoDisco() const
{
  return disco_ ? disco_->Tamanho() : 0;
}
