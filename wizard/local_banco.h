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

// Um local num servidor: nenhum arquivo com esse nome existe aqui e o texto antes do primeiro ":"
// (todo ele, sem ":") tem dois ou mais caracteres (um só é letra de unidade). Um caminho que começa
// pela raiz, ou que tem pasta e nenhum ":" (nao/existe.fdb), é local, só que não existe.
bool EhLocalRemoto(const std::string& local);
