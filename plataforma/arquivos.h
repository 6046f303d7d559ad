#pragma once
// Arquivos: cópia, movimento, exclusão e leitura, com o motivo de uma falha em UltimoErro().
#include <cstdint>
#include <string>

// Separador de pastas desta plataforma ('/' ou '\\').
extern const char kSeparadorPasta;
// ".exe" no Windows, vazio nos outros.
extern const char* const kSufixoExecutavel;
// Fim de linha dos arquivos de texto que os programas escrevem: CR LF no Windows, LF nos outros.
extern const char* const kFimDeLinha;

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

// Bytes livres na pasta para quem não é administrador; false quando o sistema não diz.
bool EspacoLivre(const std::string& pasta, std::uint64_t& bytes);
bool TamanhoArquivo(const std::string& caminho, std::uint64_t& bytes);
// Cria e apaga um arquivo de prova: o único teste de escrita que vale também para o administrador.
// O motivo de uma falha fica em UltimoErro().
bool PodeEscreverNaPasta(const std::string& pasta);
// Copia o conteúdo para um destino que ainda não existe (nunca sobrescreve), por reflink quando o
// sistema de arquivos o oferece, com o modo, o dono e a data da origem. Uma interrupção pedida no
// meio apaga a cópia incompleta e levanta ErroInterrompido.
bool CopiarConteudo(const std::string& origem, const std::string& destino);
// O dono, o grupo e o modo de modelo passam para alvo (no Windows as permissões vêm da pasta).
bool CopiarDonoEModo(const std::string& modelo, const std::string& alvo);
// A umask com que um filho cria arquivos não mais legíveis que modelo; -1 quando não se aplica.
int MascaraParaCriarComo(const std::string& modelo);
// O arquivo que o caminho nomeia de fato: absoluto, com os links resolvidos (o do próprio arquivo
// também, quando ele existe; senão a pasta real e o nome). O mesmo arquivo, por qualquer caminho que
// o nomeie, dá o mesmo texto.
std::string CaminhoReal(const std::string& caminho);
// Troca o conteúdo de um arquivo existente de uma vez: grava um temporário na mesma pasta, com o modo
// e o dono do original, e o põe no lugar; uma queda deixa o arquivo antigo ou o novo, nunca metade.
// Levanta ErroSistema; numa falha o original fica intacto.
void SubstituirArquivo(const std::string& caminho, const std::string& conteudo);
