/*
 * Keeps the page-size choices in list order and converts in both directions: a console value
 * becomes an index, and an index becomes gbak arguments. It builds the tool names with the
 * platform suffix and turns a bare file name into a path. A name is looked up in the install's bin
 * folder, then the program's folder, then the PATH.
 */
#include "wizard/ferramentas.h"

#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/processo.h"

const std::vector<EscolhaPageSize> kEscolhasPageSize = {
    {"Manter o mesmo", "manter"}, {"4096", "4096"}, {"8192", "8192"}, {"16384", "16384"}};

const char* const kBancoPadrao = "tessora.fdb";

// This is a linear search on noConsole. "manter" gives 0, "8192" gives 2 and an unknown value
// gives -1.
int IndicePageSizeDoConsole(const std::string& valor)
{
  for (std::size_t i = 0; i < kEscolhasPageSize.size(); ++i)
    if (valor == kEscolhasPageSize[i].noConsole)
      return static_cast<int>(i);
  return -1;
}

std::vector<std::string> ArgumentosPageSize(int indice)
{
  // Index 0, -1 and any out-of-range index produce no -PAGE_SIZE. Index 3 gives "-PAGE_SIZE"
  // "16384".
  if (indice <= 0 || indice >= static_cast<int>(kEscolhasPageSize.size()))
    return {};
  return {"-PAGE_SIZE", kEscolhasPageSize[static_cast<std::size_t>(indice)].item};
}

std::string NomeGfix()
{
  return std::string("gfix") + kSufixoExecutavel;
}

std::string NomeGbak()
{
  return std::string("gbak") + kSufixoExecutavel;
}

std::string PastaBinFirebird(const std::string& raiz)
{
  return ComSeparadorFinal(raiz) + "bin" + kSeparadorPasta;
}

std::string LocalizarArquivo(const std::string& texto, const std::string& pastaBin)
{
  // The first place where the file exists wins.
  if (ArquivoExiste(pastaBin + texto))
    return pastaBin + texto;
  if (ArquivoExiste(PastaDoPrograma() + texto))
    return PastaDoPrograma() + texto;
  // The PATH is searched only for a bare name. When nothing is found, the text comes back
  // unchanged.
  if (!texto.empty() && texto.find_first_of("/\\") == std::string::npos) {
    const std::string noPath = ProcurarNoPath(texto);
    if (!noPath.empty())
      return noPath;
  }
  return texto;
}
