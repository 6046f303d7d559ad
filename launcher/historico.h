#pragma once
// O histórico de comandos de cada usuário: uma linha por comando executado, "quando<TAB>sql", com o SQL
// escapado como nas linhas tabuladas (um comando de várias linhas ocupa uma só). O arquivo cresce por
// acréscimo e é reescrito com as mais recentes quando passa do dobro do limite.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct EntradaHistorico
{
  std::string quando; // "2025-03-01 14:05:09", hora local
  std::string sql;

  bool operator==(const EntradaHistorico& o) const { return quando == o.quando && sql == o.sql; }
};

// Quantas entradas, as mais recentes, o histórico guarda.
constexpr std::size_t kEntradasHistorico = 500;

// A linha da entrada, com o fim de linha. O SQL chega com as senhas já escondidas.
std::string LinhaHistorico(const EntradaHistorico& entrada);
// As entradas do arquivo, na ordem dele; linhas que não têm a forma são puladas.
std::vector<EntradaHistorico> LerHistorico(std::string_view conteudo);
// O conteúdo com só as últimas `limite` entradas.
std::string ConteudoHistorico(const std::vector<EntradaHistorico>& entradas, std::size_t limite);
// O nome do arquivo do usuário: letras, dígitos, "_" e "$" como estão, o resto como %XX, para nenhum
// nome de usuário escolher outra pasta ("../x").
std::string NomeArquivoHistorico(std::string_view usuario);
