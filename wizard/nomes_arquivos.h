#pragma once
// Os nomes dos arquivos que as ações escrevem ao lado do banco, e o nome livre para onde vai o que
// já está no caminho.
#include <string>

// Arquivos da recuperação, derivados do texto do local.
std::string NomeBackupRecuperacao(const std::string& gdb); // x.fbk ou x.gbk
std::string NomeBancoNovo(const std::string& gdb);         // xNOVO.fdb ou xNOVO.gdb
std::string NomeBancoSemIndices(const std::string& gdb);   // xNOVOSemIndices_nao_utilizar.fdb

// O primeiro de base.ext, base_1.ext, base_2.ext... que não existe (sem extensão: base, base_1...).
std::string ObterNomeLivre(const std::string& base, const std::string& extensao,
                           const std::string& separador);
// O nome livre de um arquivo: x.fdb dá x_1.fdb; x.fbk.log dá x.fbk_1.log.
std::string NomeLivre(const std::string& arquivo);
