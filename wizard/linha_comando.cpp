/*
 * Builds gfix and gbak command lines as LinhaComando values. Each builder starts from Nova, adds
 * its switches and its paths (passed through ArgumentoCaminho), and then calls AcrescentarConta,
 * which adds the user switch and records where the password switch belongs. The password never
 * enters argumentos. Opcoes hands it to the child as ISC_PASSWORD, and Exibir puts the switch back
 * with a mask at posicaoSenha, for the memo only.
 */
#include "wizard/linha_comando.h"

const char* const kMascaraSenha = "******";

std::string LinhaComando::Exibir() const
{
  std::string texto = programa;
  const auto acrescentar = [&](const std::string& parte) { texto += " " + parte; };
  // The loop runs up to size() inclusive, so a posicaoSenha equal to size() still gets its mask.
  // Example: {"-v","-full","db","-user","U"} with posicaoSenha 5 shows "gfix -v -full db -user U
  // -password ******".
  for (std::size_t i = 0; i <= argumentos.size(); ++i) {
    if (i == posicaoSenha && !chaveSenha.empty()) {
      acrescentar(chaveSenha);
      acrescentar(kMascaraSenha);
    }
    if (i < argumentos.size())
      acrescentar(argumentos[i]);
  }
  return texto;
}

OpcoesExecucao LinhaComando::Opcoes() const
{
  OpcoesExecucao op;
  op.mascaraCriacao = mascaraCriacao;
  // Only a line whose password switch was recorded gives the child ISC_PASSWORD. A line never
  // passed through AcrescentarConta keeps chaveSenha empty and gets no environment entry.
  if (!chaveSenha.empty())
    op.ambiente.push_back({"ISC_PASSWORD", senha});
  return op;
}

std::string ArgumentoCaminho(const std::string& caminho)
{
  // Only a leading "-" changes the path: "-x.fdb" becomes "./-x.fdb". Empty and other paths pass
  // through unchanged.
  return (!caminho.empty() && caminho[0] == '-') ? "./" + caminho : caminho;
}

namespace {

LinhaComando Nova(const char* ferramenta, const std::string& programa, std::vector<std::string> argumentos)
{
  LinhaComando l;
  l.ferramenta = ferramenta;
  l.programa = programa;
  l.argumentos = std::move(argumentos);
  return l;
}

// Acrescenta a chave do usuário e marca onde a senha estaria.
void AcrescentarConta(LinhaComando& l, const char* chaveUsuario, const char* chaveSenha, const Conta& conta)
{
  l.argumentos.insert(l.argumentos.end(), {chaveUsuario, conta.usuario});
  // posicaoSenha is the index right after the user name. Arguments added later, such as gbak's -v
  // -y LOG, are therefore shown after the masked password.
  l.posicaoSenha = l.argumentos.size();
  l.chaveSenha = chaveSenha;
  l.senha = conta.senha;
}

LinhaComando LinhaGfix(const std::string& gfix, std::vector<std::string> chaves, const std::string& banco,
                       const Conta& conta)
{
  LinhaComando l = Nova("gfix", gfix, std::move(chaves));
  l.argumentos.push_back(ArgumentoCaminho(banco));
  AcrescentarConta(l, "-user", "-password", conta);
  return l;
}

} // namespace

LinhaComando LinhaGfixValidar(const std::string& gfix, const std::string& banco, const Conta& conta)
{
  return LinhaGfix(gfix, {"-v", "-full"}, banco, conta);
}

LinhaComando LinhaGfixReparar(const std::string& gfix, const std::string& banco, const Conta& conta)
{
  return LinhaGfix(gfix, {"-mend", "-full", "-ignore"}, banco, conta);
}

LinhaComando LinhaGbakBackup(const std::string& gbak, const std::vector<std::string>& chaves,
                             const std::string& banco, const std::string& backup, const Conta& conta)
{
  LinhaComando l = Nova("gbak", gbak, {"-backup"});
  l.argumentos.insert(l.argumentos.end(), chaves.begin(), chaves.end());
  l.argumentos.insert(l.argumentos.end(), {ArgumentoCaminho(banco), ArgumentoCaminho(backup)});
  AcrescentarConta(l, "-USER", "-PAS", conta);
  // The log name is the full backup name plus ".log", so "x.gbk" gives "x.gbk.log". The progress
  // line reads this file while gbak runs.
  l.argumentos.insert(l.argumentos.end(), {"-v", "-y", ArgumentoCaminho(backup + ".log")});
  return l;
}

LinhaComando LinhaGbakRestaurar(const std::string& gbak, bool semIndices, const std::string& backup,
                                const std::string& novo, const Conta& conta,
                                const std::vector<std::string>& opcaoPageSize, const std::string& log)
{
  LinhaComando l = Nova("gbak", gbak, {"-c"});
  if (semIndices)
    l.argumentos.push_back("-I");
  l.argumentos.insert(l.argumentos.end(), {ArgumentoCaminho(backup), ArgumentoCaminho(novo)});
  AcrescentarConta(l, "-USER", "-PAS", conta);
  l.argumentos.insert(l.argumentos.end(), opcaoPageSize.begin(), opcaoPageSize.end());
  // With no log given, the log sits next to the new database: "xNOVO.fdb" gives "xNOVO.fdb.log".
  l.argumentos.insert(l.argumentos.end(), {"-v", "-y", ArgumentoCaminho(log.empty() ? novo + ".log" : log)});
  return l;
}
