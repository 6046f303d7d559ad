/*
 * Installs the application's UDF libraries into the Firebird server's UDF folder. Executar does
 * nothing when no server directory is found. Otherwise it lists the source and destination
 * folders, cutting every entry down to a bare file name so that the two lists can be compared by
 * name alone. CopiarArquivos first filters the source list against the destination list, then
 * copies each file that is left. Each failure is reported through MostrarMensagem, which sends it
 * to the process-wide AoMostrarMensagem handler when one is set and to the caller's porta
 * otherwise. The two lists are member state, so both listings must run before CopiarArquivos.
 */
#include "environment/nUtilCopiarUDFs.h"

#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/erros.h"
#include "plataforma/instalacao.h"
#include "plataforma/pastas.h"
#include "plataforma/texto.h"
#include "plataforma/utf.h"

#include <algorithm>

// Empty unless set; while it is set, it receives every message in place of the porta.
std::function<void(const std::string&)> AoMostrarMensagem;

namespace {

bool MesmoNome(const std::string& a, const std::string& b)
{
  // Comparison ignores case, so "UDF.DLL" and "udf.dll" name the same library.
  return CompararSemCaixa(a, b) == 0;
}

bool Contem(const ListaComValor& lista, const std::string& nome)
{
  return std::any_of(lista.begin(), lista.end(),
                     [&](const ItemLista& i) { return MesmoNome(i.texto, nome); });
}

} // namespace

void MostrarMensagem(const std::string& texto, PortaMensagens& porta)
{
  if (AoMostrarMensagem)
    AoMostrarMensagem(texto);
  else
    porta.Mensagem(texto, Icone::Nenhum);
}

void TnCopiarUDFs::Executar()
{
  // Sem servidor registrado não há o que fazer, e nada é dito.
  if (ObterDiretorioFirebird().empty())
    return;
  // The order matters: filtering in CopiarArquivos reads both lists filled by the two calls before
  // it.
  ListarArquivosOrigem();
  ListarArquivosDestino();
  CopiarArquivos();
}

void TnCopiarUDFs::ListarArquivosOrigem()
{
  // Only the list of files is wanted; every other option is passed as empty, null or false.
  ListarArquivos(PastaOrigem(), "", "", &Arquivos, nullptr, false, nullptr, nullptr, false);
  ManterSoNomes(Arquivos);
}

void TnCopiarUDFs::ListarArquivosDestino()
{
  ListarArquivos(PastaDestino(), "", "", &ArquivosDestino, nullptr, false, nullptr, nullptr, false);
  ManterSoNomes(ArquivosDestino);
}

// Replaces each listed path with its file name, so "C:\x\a.dll" becomes "a.dll" and matches the
// destination entry of the same name.
void TnCopiarUDFs::ManterSoNomes(ListaComValor& lista)
{
  for (ItemLista& item : lista)
    item.texto = NomeDoArquivo(item.texto);
}

void TnCopiarUDFs::FiltrarArquivos()
{
  // Uma biblioteca que o servidor já tem nunca é copiada de novo, qualquer que seja a versão.
  for (std::size_t i = Arquivos.size(); i-- > 0;)
    if (Contem(ArquivosDestino, Arquivos[i].texto))
      Arquivos.erase(Arquivos.begin() + static_cast<std::ptrdiff_t>(i));
  // A FreeAdHocUDF já traz o que a velorim.dll daria.
  const auto velorim = std::find_if(Arquivos.begin(), Arquivos.end(),
                                    [](const ItemLista& i) { return MesmoNome(i.texto, "velorim.dll"); });
  // The library is dropped only when it is still pending and the other one is already on the
  // server; if either condition fails, it is copied as usual.
  if (velorim != Arquivos.end() && Contem(ArquivosDestino, "FreeAdHocUDF.dll"))
    Arquivos.erase(velorim);
}

void TnCopiarUDFs::CopiarArquivos()
{
  FiltrarArquivos();
  for (const ItemLista& item : Arquivos) {
    const std::string& nome = item.texto;
    // A successful copy moves on. A failure is reported, and the loop still tries the remaining
    // files.
    if (CopiarArquivo(PastaOrigem() + nome, PastaDestino() + nome, false))
      continue;
    // O motivo é lido logo: achar as pastas de novo mexe no último erro.
    const std::string motivo = AparaFinalComPonto(MensagemDoSistema(UltimoErro()));
    MostrarMensagem("TnCopiarUDFs: " + motivo + "\r\nDe: " + PastaOrigem() + nome +
                        "\r\nPara: " + PastaDestino() + NomeDoArquivo(nome),
                    porta_);
  }
}

std::string TnCopiarUDFs::PastaDestino() const
{
  const std::string raiz = ObterDiretorioFirebird();
  // Recomputed on every call from the server root; the UDF subfolder name is chosen from that
  // root, and a trailing separator lets a file name be appended directly.
  return ComSeparadorFinal(raiz) + NomePastaUDFServidor(raiz) + kSeparadorPasta;
}

std::string TnCopiarUDFs::PastaOrigem() const
{
  // For example, "udf_" plus the value of PlataformaUDF plus a separator, under PastaDosDados.
  return PastaDosDados() + "udf_" + PlataformaUDF() + kSeparadorPasta;
}

std::string TnCopiarUDFs::PlataformaUDF() const
{
  return PlataformaUDFDoSistema(ObterDiretorioFirebird());
}
