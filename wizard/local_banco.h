#pragma once
// Local de um banco ou backup: caminho nesta máquina ou servidor[/porta]:caminho.
#include <string>

// Do último "." ao fim, desde que nenhum separador ("\", "/" ou ":") venha depois dele.
std::string ExtensaoLocal(const std::string& local);
// O texto até o último "." da extensão (todo ele, sem extensão) seguido do sufixo.
std::string MudarExtensao(const std::string& local, const std::string& sufixo);
// Compara a extensão do local com ext (".fdb") sem diferenciar maiúsculas.
bool TemExtensao(const std::string& local, const char* ext);
// ".gbk" ou ".fbk".
bool EhBackup(const std::string& local);

bool UsaBarra(const std::string& texto);
std::string SeparadorPasta(const std::string& texto);
std::string SeparadorUnidade(const std::string& texto);
std::string ExtrairNomeArquivoBanco(const std::string& texto);
