/*
 * Classifies database and backup locations from their text alone: it finds and replaces
 * extensions, detects backups, chooses between "/" and "\" as separator, and decides whether a
 * location names a remote server. Only EhLocalRemoto looks at the disk, through ArquivoExiste.
 */
#include "wizard/local_banco.h"

#include "plataforma/arquivos.h"

#include <cctype>

std::string ExtensaoLocal(const std::string& local)
{
  const auto ponto = local.rfind('.');
  // "/" também encerra o nome: sem isso "/dados.old/tessora" teria a extensão ".old/tessora".
  if (ponto == std::string::npos || local.find_first_of("\\/:", ponto) != std::string::npos)
    return {};
  return local.substr(ponto);
}

std::string MudarExtensao(const std::string& local, const std::string& sufixo)
{
  const std::string ext = ExtensaoLocal(local);
  return local.substr(0, local.size() - ext.size()) + sufixo;
}

bool TemExtensao(const std::string& local, const char* ext)
{
  const std::string e = ExtensaoLocal(local);
  std::size_t i = 0;
  for (; i < e.size() && ext[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(e[i])) != std::tolower(static_cast<unsigned char>(ext[i])))
      return false;
  // Both strings must end at the same point, so ".fdbx" does not match ".fdb". An empty extension
  // matches only an empty ext.
  return i == e.size() && ext[i] == '\0';
}

bool EhBackup(const std::string& local)
{
  return TemExtensao(local, ".gbk") || TemExtensao(local, ".fbk");
}

bool UsaBarra(const std::string& texto)
{
  return texto.find('/') != std::string::npos;
}

std::string SeparadorPasta(const std::string& texto)
{
  return UsaBarra(texto) ? "/" : "\\";
}

std::string SeparadorUnidade(const std::string& texto)
{
  return UsaBarra(texto) ? "" : ":";
}

std::string ExtrairNomeArquivoBanco(const std::string& texto)
{
  // The name starts after the last folder separator or, in backslash text, after the last ":".
  // "srv:C:\db\x.fdb" and "srv:/db/x.fdb" both give "x.fdb".
  const auto pos = texto.find_last_of(SeparadorPasta(texto) + SeparadorUnidade(texto));
  return pos == std::string::npos ? texto : texto.substr(pos + 1);
}

bool EhLocalRemoto(const std::string& local)
{
  if (local.empty() || ArquivoExiste(local))
    return false;
  const auto doisPontos = local.find(':');
  if (doisPontos == std::string::npos)
    return local.find_first_of("/\\") == std::string::npos;
  // "srv:/db/x.fdb" has its ":" at index 3, so it is remote. "C:\x.fdb" has it at index 1, a drive
  // letter, so it is local.
  return doisPontos >= 2 && local[0] != '/' && local[0] != '\\';
}
