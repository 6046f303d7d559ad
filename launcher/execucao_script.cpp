/*
 * Runs a whole script as one sequence: it is split on ";" (or a SET TERM terminator), each command
 * is executed in the session, and every result is written through one buffered tab-separated
 * writer. The first SQL error stops the loop, reports the command number and position, rolls back
 * or abandons the transaction and returns kSaidaErroSql. If every command succeeds, the session is
 * committed once at the end.
 */
#include "launcher/execucao_script.h"

#include "launcher/comandos_sql.h"
#include "launcher/saida_texto.h"

#include <string>

const char* const kChaveScript = "Script";

namespace {

// As linhas tabuladas, juntadas num buffer e escritas em pedaços grandes.
class SaidaTabulada : public DestinoLinhas
{
public:
  explicit SaidaTabulada(std::ostream& saida)
      : saida_(saida)
  {
  }
  // Whatever is still buffered is written when the writer goes out of scope.
  ~SaidaTabulada() override { Descarregar(); }

  void Valor(bool nulo, std::string_view texto) override
  {
    // Tabs go only between fields; FimLinha resets the flag for the next row.
    if (primeiro_)
      primeiro_ = false;
    else
      buffer_ += '\t';
    AcrescentarCampoTabulado(buffer_, nulo, texto);
  }
  void FimLinha() override
  {
    buffer_ += '\n';
    primeiro_ = true;
    // Flushes once the buffer holds 64 KiB (65536 bytes), so large results don't pile up in
    // memory.
    if (buffer_.size() >= (64u << 10))
      Descarregar();
  }
  void Linha(const std::string& texto)
  {
    // Written raw, without field escaping; callers use it only after FimLinha, at the start of a
    // row.
    buffer_ += texto;
    buffer_ += '\n';
  }
  void Descarregar()
  {
    saida_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

private:
  std::ostream& saida_;
  std::string buffer_;
  bool primeiro_ = true;
};

std::string Linhas(std::int64_t n, const char* uma, const char* varias)
{
  // Picks the singular only for exactly 1: Linhas(1, ...) gives "(1 linha)" and Linhas(0, ...)
  // gives "(0 linhas)".
  return "(" + std::to_string(n) + " " + (n == 1 ? uma : varias) + ")";
}

} // namespace

int ExecutarScript(SessaoSql& sessao, std::string_view script, std::ostream& saida, std::ostream& erro)
{
  const ScriptSql partes = SepararComandos(script);
  const std::size_t total = partes.comandos.size();
  // Stays 0 until a COMMIT in the script succeeds. A later failure then reports that the commands
  // up to that COMMIT were already saved; for example, a COMMIT as command 3 gives "até o 3".
  std::size_t confirmadoAte = 0; // comandos até o último COMMIT do próprio script
  SaidaTabulada tabulada(saida);
  for (std::size_t i = 0; i < total; ++i) {
    const ComandoSql& c = partes.comandos[i];
    try {
      ResultadoComando r = sessao.Executar(c.texto);
      if (r.cursor) {
        const auto& colunas = r.cursor->Colunas();
        for (const auto& coluna : colunas)
          tabulada.Valor(false, coluna.nome);
        tabulada.FimLinha();
        std::int64_t linhas = 0;
        // Rows are fetched 1000 at a time; Buscar returns how many it wrote, and these are summed
        // for the count line.
        while (!r.cursor->Terminado())
          linhas += static_cast<std::int64_t>(r.cursor->Buscar(tabulada, 1000));
        tabulada.Linha(Linhas(linhas, "linha", "linhas"));
      } else if (r.tipo == TipoComando::Alteracao) {
        tabulada.Linha(Linhas(r.linhasAfetadas, "linha afetada", "linhas afetadas"));
      } else if (r.tipo == TipoComando::Confirmacao) {
        confirmadoAte = i + 1;
        tabulada.Linha("(confirmado)");
      } else if (r.tipo == TipoComando::Desfazimento) {
        tabulada.Linha("(desfeito)");
      } else {
        tabulada.Linha("(executado)");
      }
    } catch (const ErroSql& e) {
      // Output from earlier commands is pushed out before the error text.
      tabulada.Descarregar();
      saida.flush();
      const PosicaoSql onde = LinhaEColuna(script, PosicaoNoScript(c, script, e.Posicao()));
      erro << "Erro no comando " << i + 1 << " de " << total << " (linha " << onde.linha;
      // The line is always printed; the column only when the error carried a position.
      if (e.Posicao().linha > 0)
        erro << ", coluna " << onde.coluna;
      erro << "):\n" << e.what() << '\n';
      if (e.CodigoSql() != 0)
        erro << "Código SQL: " << e.CodigoSql() << '\n';
      // A lost connection is abandoned rather than rolled back.
      if (e.ConexaoPerdida()) {
        sessao.Abandonar();
        erro << "A conexão com o servidor caiu: nada depois da última confirmação foi gravado.\n";
      } else {
        try {
          sessao.Desfazer();
        } catch (const ErroSql& d) {
          erro << "Não foi possível desfazer: " << d.what() << '\n';
        }
      }
      if (confirmadoAte > 0)
        erro << "Transação desfeita: os comandos até o " << confirmadoAte
             << " já tinham sido confirmados pelo COMMIT do script; os seguintes não foram gravados."
             << std::endl;
      else
        erro << "Transação desfeita: nada do script foi gravado." << std::endl;
      return kSaidaErroSql;
    }
  }
  tabulada.Descarregar();
  saida.flush();
  try {
    sessao.Confirmar();
  } catch (const ErroSql& e) {
    erro << "Não foi possível confirmar a transação:\n" << e.what() << std::endl;
    try {
      sessao.Desfazer();
    } catch (const ErroSql&) {
      // A conexão já não responde; nada foi confirmado de todo modo.
    }
    return kSaidaErroSql;
  }
  erro << "Script aplicado: " << total << (total == 1 ? " comando" : " comandos") << ", transação confirmada."
       << std::endl;
  return kSaidaScriptAplicado;
}
