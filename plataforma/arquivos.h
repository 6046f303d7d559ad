#pragma once
// Arquivos: cópia, movimento, exclusão e leitura, com o motivo de uma falha em UltimoErro().
#include <string>

// Separador de pastas desta plataforma ('/' ou '\\').
extern const char kSeparadorPasta;
// ".exe" no Windows, vazio nos outros.
extern const char* const kSufixoExecutavel;

// Copia; com falharSeExistir um destino existente fica intacto e a cópia falha.
bool CopiarArquivo(const std::string& origem, const std::string& destino, bool falharSeExistir);
// Move sem nunca sobrescrever o destino (como MoveFileW).
bool MoverArquivo(const std::string& origem, const std::string& destino);
bool ApagarArquivo(const std::string& caminho);
// Um arquivo (não uma pasta) existe no caminho, seguindo links.
bool ArquivoExiste(const std::string& caminho);
bool PastaExiste(const std::string& caminho);
// Todo o conteúdo do arquivo; levanta ErroSistema quando não pode ser lido.
std::string LerArquivoBinario(const std::string& caminho);
void Esperar(int milissegundos);
// Caminho completo de um programa pelo PATH, ou vazio (no Windows, sempre vazio: lá as ferramentas
// são procuradas só na pasta bin do Firebird e ao lado do programa).
std::string ProcurarNoPath(const std::string& nome);
// Pasta do próprio programa, terminada pelo separador.
std::string PastaDoPrograma();
