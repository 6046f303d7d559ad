/*
 * Chooses the read, configuration and write folders by whether share/salvabase exists above the
 * program's folder; without it all three are the program folder. Installed paths are built as text
 * on PastaDoPrograma, with ".." left unresolved.
 */
#include "plataforma/pastas.h"

#include "plataforma/arquivos.h"
#include "plataforma/caminhos.h"
#include "plataforma/processo.h"

#include <filesystem>

namespace {

// <prefixo>/ da instalação: a pasta acima de bin/.
std::string Prefixo()
{
  // With the program in /usr/bin/ this gives /usr/bin/../, which names /usr/.
  return PastaDoPrograma() + ".." + kSeparadorPasta;
}

std::string DadosInstalados()
{
  return Prefixo() + "share" + kSeparadorPasta + "salvabase" + kSeparadorPasta;
}

} // namespace

bool ProgramaInstalado()
{
  // The disk is checked again on every call; nothing is cached.
  return PastaExiste(DadosInstalados());
}

std::string PastaDosDados()
{
  return ProgramaInstalado() ? DadosInstalados() : PastaDoPrograma();
}

std::string PastaDaConfiguracao()
{
  if (!ProgramaInstalado())
    return PastaDoPrograma();
  // Sob /usr a configuração fica em /etc; noutro prefixo (/usr/local, /opt/x), em <prefixo>/etc.
  for (const std::string etc : {Prefixo() + "etc", Prefixo() + ".." + kSeparadorPasta + "etc"}) {
    // Under /usr the first try, /usr/etc, is usually absent and /usr/bin/../../etc reaches /etc;
    // under /usr/local, /usr/local/etc is found first.
    const std::string pasta = etc + kSeparadorPasta + "salvabase" + kSeparadorPasta;
    if (PastaExiste(pasta))
      return pasta;
  }
  // Without either etc folder, configuration is read from the installed data folder.
  return DadosInstalados();
}

std::string PastaDeTrabalho()
{
  if (!ProgramaInstalado())
    return PastaDoPrograma();
  std::string base;
  // Order: LOCALAPPDATA, XDG_DATA_HOME, HOME/.local/share, then the temp folder; an empty value
  // counts as absent.
  if (LerVariavelAmbiente("LOCALAPPDATA", base) && !base.empty())
    base = ComSeparadorFinal(base);
  else if (LerVariavelAmbiente("XDG_DATA_HOME", base) && !base.empty())
    base = ComSeparadorFinal(base);
  else if (LerVariavelAmbiente("HOME", base) && !base.empty())
    base = ComSeparadorFinal(base) + ".local" + kSeparadorPasta + "share" + kSeparadorPasta;
  else
    base = ComSeparadorFinal(std::filesystem::temp_directory_path().u8string());
  const std::string pasta = base + "salvabase" + kSeparadorPasta;
  std::error_code ec;
  // Creation errors go to ec unreported; the path is returned either way.
  std::filesystem::create_directories(std::filesystem::u8path(pasta), ec);
  return pasta;
}
