/*
 * Records what an action does to the files near the database so it can be undone. Mover and
 * Afastar note each successful move and Criado notes each file to be deleted. Unless Confirmar ran
 * first, the destructor deletes the noted files and moves each moved file back, newest first.
 * Every step is reported through relatar_.
 */
#include "wizard/diario_arquivos.h"

#include "plataforma/arquivos.h"
#include "plataforma/erros.h"
#include "wizard/executor.h"
#include "wizard/nomes_arquivos.h"

#include <algorithm>

DiarioArquivos::DiarioArquivos(std::function<void(const std::string&)> relatar)
    : relatar_(std::move(relatar))
{
}

DiarioArquivos::~DiarioArquivos()
{
  // Any exit from the owning scope without Confirmar, an exception included, rolls the changes
  // back.
  if (!confirmado_)
    Desfazer();
}

bool DiarioArquivos::Afastar(const std::string& arquivo)
{
  // A missing file counts as success and nothing is noted.
  if (!ArquivoExiste(arquivo))
    return true;
  const std::string livre = NomeLivre(arquivo);
  // The move goes through Mover, so only a move that succeeded is noted for undoing.
  if (!Mover(arquivo, livre))
    return false;
  relatar_("Arquivo anterior " + arquivo + " movido para " + livre);
  return true;
}

bool DiarioArquivos::Mover(const std::string& origem, const std::string& destino)
{
  if (!MoverArquivo(origem, destino))
    return false;
  movidos_.emplace_back(origem, destino);
  return true;
}

void DiarioArquivos::Criado(const std::string& arquivo)
{
  // A repeated name is ignored, so each file is deleted only once.
  if (std::find(criados_.begin(), criados_.end(), arquivo) == criados_.end())
    criados_.push_back(arquivo);
}

void DiarioArquivos::ApagarSobra(const std::string& temporario)
{
  if (!ArquivoExiste(temporario))
    return;
  // The removed file is not noted. If ApagarComEspera throws, the memo line is skipped.
  ApagarComEspera(temporario);
  relatar_("Apagado o arquivo incompleto de uma execução que não terminou: " + temporario);
}

void DiarioArquivos::Confirmar()
{
  confirmado_ = true;
}

void DiarioArquivos::Desfazer()
{
  // Primeiro some o que esta execução criou, depois cada arquivo volta, do último movido ao primeiro.
  for (const std::string& arquivo : criados_) {
    if (ArquivoExiste(arquivo) && ApagarArquivo(arquivo))
      relatar_("Apagado: " + arquivo);
  }
  // Undoing newest first keeps the names free. For example, A moved to B and then C moved to A: A
  // goes back to C before B goes back to A.
  for (auto it = movidos_.rbegin(); it != movidos_.rend(); ++it) {
    const auto& [origem, destino] = *it;
    if (MoverArquivo(destino, origem))
      relatar_("De volta em " + origem + " (estava em " + destino + ")");
    else
      relatar_("Não foi possível devolver " + destino + " a " + origem + ": " + UltimoErroWindows());
  }
  // Emptied lists make a second call do nothing.
  movidos_.clear();
  criados_.clear();
}

std::string NomeIncompleto(const std::string& destinoFinal)
{
  // For example, "base.fdb" becomes "base.fdb.salvabase-incompleto".
  return destinoFinal + ".salvabase-incompleto";
}
