#include "wizard/nomes_arquivos.h"

#include "plataforma/arquivos.h"
#include "wizard/local_banco.h"

namespace {

// A regra ".fdb" olha a extensão do local digitado; qualquer outra (ou nenhuma) conta como ".gdb".
const char* SufixoTipo(const std::string& gdb)
{
  return TemExtensao(gdb, ".fdb") ? ".fdb" : ".gdb";
}

std::string SemPontoInicial(const std::string& ext)
{
  return ext.empty() ? ext : ext.substr(1);
}

} // namespace

std::string NomeBackupRecuperacao(const std::string& gdb)
{
  return MudarExtensao(gdb, TemExtensao(gdb, ".fdb") ? ".fbk" : ".gbk");
}

std::string NomeBancoNovo(const std::string& gdb)
{
  return MudarExtensao(gdb, std::string("NOVO") + SufixoTipo(gdb));
}

std::string NomeBancoSemIndices(const std::string& gdb)
{
  return MudarExtensao(NomeBancoNovo(gdb), std::string("SemIndices_nao_utilizar") + SufixoTipo(gdb));
}

std::string ObterNomeLivre(const std::string& base, const std::string& extensao, const std::string& separador)
{
  // Sem extensão não há ponto a pôr no fim: o nome livre de "dados" é "dados_1".
  const std::string sufixo = extensao.empty() ? std::string() : "." + extensao;
  std::string candidato = base + sufixo;
  for (unsigned long n = 1; ArquivoExiste(candidato); ++n)
    candidato = base + separador + std::to_string(n) + sufixo;
  return candidato;
}

std::string NomeLivre(const std::string& arquivo)
{
  return ObterNomeLivre(MudarExtensao(arquivo, ""), SemPontoInicial(ExtensaoLocal(arquivo)), "_");
}
