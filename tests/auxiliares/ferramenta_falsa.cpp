// gfix.exe e gbak.exe de teste para o Windows, onde o Debian não tem Firebird: seguem as mesmas
// linhas de comando e o mesmo contrato de texto (nada impresso e log sem "ERROR:" é sucesso).
// O "banco" é um arquivo de texto: "DANIFICADO" faz o gfix reclamar, "ILEGIVEL" faz o backup falhar,
// "PRESO" faz o gfix não conseguir abrir (como com o servidor segurando o arquivo), "CALADO" faz a
// restauração sair com 1 sem dizer nada (disco cheio) e "DEMORA" a deixa escrevendo sem fim.
#include "plataforma/arquivos.h"
#include "plataforma/processo.h"
#include "plataforma/terminal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Ler(const std::string& caminho)
{
  std::ifstream f(fs::u8path(caminho), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Gravar(const std::string& caminho, const std::string& texto)
{
  std::ofstream(fs::u8path(caminho), std::ios::binary) << texto;
}

// Os argumentos que não são chaves nem valores de chaves, na ordem.
std::vector<std::string> Posicionais(const std::vector<std::string>& a)
{
  std::vector<std::string> p;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "-user" || a[i] == "-USER" || a[i] == "-PAGE_SIZE" || a[i] == "-y")
      ++i;
    else if (a[i].empty() || a[i][0] != '-')
      p.push_back(a[i]);
  }
  return p;
}

std::string Valor(const std::vector<std::string>& a, const std::string& chave)
{
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i] == chave)
      return a[i + 1];
  return {};
}

bool Tem(const std::vector<std::string>& a, const std::string& chave)
{
  for (const auto& x : a)
    if (x == chave)
      return true;
  return false;
}

int Gfix(const std::vector<std::string>& a)
{
  const std::vector<std::string> p = Posicionais(a);
  if (p.empty() || !fs::exists(fs::u8path(p[0]))) {
    std::printf("I/O error during \"open\" operation for file \"%s\"\n", p.empty() ? "" : p[0].c_str());
    return 1;
  }
  std::string banco = Ler(p[0]);
  if (banco.find("PRESO") != std::string::npos) {
    std::printf("I/O error during \"lock\" operation for file \"%s\"\n", p[0].c_str());
    return 1;
  }
  if (Tem(a, "-mend")) {
    const auto pos = banco.find("DANIFICADO");
    if (pos != std::string::npos)
      Gravar(p[0], banco.replace(pos, 10, "REPARADO"));
    return 0;
  }
  if (banco.find("DANIFICADO") != std::string::npos)
    std::printf("Summary of validation errors\n\tNumber of data page errors\t: 3\n");
  return 0;
}

int Gbak(const std::vector<std::string>& a)
{
  const std::vector<std::string> p = Posicionais(a);
  const std::string log = Valor(a, "-y");
  if (p.size() < 2 || log.empty()) {
    std::printf("gbak: ERROR:uso\n");
    return 1;
  }
  // Como o gbak de verdade: um log que já existe não é sobrescrito.
  if (fs::exists(fs::u8path(log))) {
    std::printf("gbak: ERROR:cannot open status and error output file %s\n", log.c_str());
    return 1;
  }
  if (Tem(a, "-backup")) {
    const std::string banco = Ler(p[0]);
    if (banco.empty() || banco.find("ILEGIVEL") != std::string::npos) {
      Gravar(
          log,
          "gbak: ERROR:internal Firebird consistency check\ngbak:Exiting before completion due to errors\n");
      return 1;
    }
    Gravar(p[1], "BACKUP\n" + banco);
    Gravar(log, "gbak:readied database for backup\ngbak:closing file, committing, and finishing\n");
    return 0;
  }
  if (fs::exists(fs::u8path(p[1]))) {
    Gravar(log, "gbak: ERROR:database " + p[1] + " already exists.\n");
    return 1;
  }
  std::string backup = Ler(p[0]);
  if (backup.find("CALADO") != std::string::npos) {
    Gravar(p[1], "METADE");
    Gravar(log, "gbak:restoring data for table T\n");
    return 1;
  }
  if (backup.find("DEMORA") != std::string::npos) {
    Gravar(p[1], "METADE");
    Esperar(60000);
  }
  Gravar(p[1], backup.substr(backup.find('\n') + 1) + "PAGE_SIZE=" + Valor(a, "-PAGE_SIZE") + "\n");
  Gravar(log, "gbak:finishing, closing, and going home\n");
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  const std::vector<std::string> a = ArgumentosUtf8(argc, argv);
  // Anota a linha de comando e a senha recebida pelo ambiente, para o teste conferir.
  std::string registro, senha;
  if (LerVariavelAmbiente("FALSA_REGISTRO", registro)) {
    std::string linha = FERRAMENTA;
    for (const auto& x : a)
      linha += " " + x;
    const bool temSenha = LerVariavelAmbiente("ISC_PASSWORD", senha);
    std::ofstream(fs::u8path(registro), std::ios::app | std::ios::binary)
        << linha << "\n ISC_PASSWORD=" << (temSenha ? senha : "(ausente)") << "\n";
  }
  return std::string(FERRAMENTA) == "gfix" ? Gfix(a) : Gbak(a);
}
