#pragma once
// Erros do sistema operacional e o seu texto de uma linha.
#include <cstdint>
#include <stdexcept>
#include <string>

// Falha do sistema com o seu código; what() é o contexto (se houver) seguido de TextoErroWindows.
class ErroSistema : public std::runtime_error
{
public:
  explicit ErroSistema(int32_t codigo, const std::string& contexto = {});
  int32_t codigo() const noexcept { return codigo_; }

private:
  int32_t codigo_;
};

// "Windows Erro %d - %s" no Windows, "Erro %d - %s" nos outros; sem espaços nem ponto no fim.
std::string TextoErroWindows(int32_t codigo);
// TextoErroWindows do último erro do sistema nesta thread.
std::string UltimoErroWindows();

// Códigos do sistema que o núcleo e os testes reconhecem (errno / ERROR_*).
extern const int32_t kErroNaoExiste;    // ENOENT / ERROR_FILE_NOT_FOUND
extern const int32_t kErroJaExiste;     // EEXIST / ERROR_FILE_EXISTS
extern const int32_t kErroAcessoNegado; // EACCES / ERROR_ACCESS_DENIED

// errno / GetLastError.
int32_t UltimoErro();
void DefinirUltimoErro(int32_t codigo);
[[noreturn]] void LevantarUltimoErro(const std::string& contexto = {});

// Partes de plataforma de TextoErroWindows.
std::string MensagemDoSistema(int32_t codigo);
extern const char* const kPrefixoErro;
