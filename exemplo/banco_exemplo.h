#pragma once
// Bancos de exemplo reais: criados com isql-fb (motor embutido) e danificados página a página,
// para quem abre o Salvabase pela primeira vez, para os testes e para as medidas.
#include <string>
#include <vector>

// Roda o script no isql-fb (com os argumentos dados antes do script) e devolve o que ele imprimiu.
std::string RodarIsql(const std::string& script, const std::vector<std::string>& argumentos = {});

// Cria um banco com a tabela T (ID, NOME) e o número de linhas dado. Levanta erro se falhar.
void CriarBancoExemplo(const std::string& caminho, int linhas, int tamanhoPagina = 4096);

// Escreve lixo sobre os slots de registro das primeiras páginas de dados de tabelas do usuário.
// Devolve quantas páginas danificou.
int DanificarPaginasDeDados(const std::string& caminho, int paginas);
