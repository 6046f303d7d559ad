#pragma once
// Bibliotecas carregadas em tempo de execução (dlopen / LoadLibraryW): o programa abre e funciona
// sem elas, e diz o motivo quando falta uma.
#include <cstdint>
#include <stdexcept>
#include <string>

// A biblioteca não pôde ser carregada; codigo é o erro do sistema quando há um (0 quando não há).
class ErroBiblioteca : public std::runtime_error
{
public:
  ErroBiblioteca(const std::string& texto, std::int32_t codigo)
      : std::runtime_error(texto)
      , codigo_(codigo)
  {
  }
  std::int32_t codigo() const noexcept { return codigo_; }

private:
  std::int32_t codigo_;
};

// Uma biblioteca carregada enquanto o objeto vive.
class BibliotecaDinamica
{
public:
  // Um nome sem pasta é procurado como o carregador do sistema faria, a pasta do programa primeiro.
  // Levanta ErroBiblioteca.
  explicit BibliotecaDinamica(const std::string& nome);
  ~BibliotecaDinamica();
  BibliotecaDinamica(const BibliotecaDinamica&) = delete;
  BibliotecaDinamica& operator=(const BibliotecaDinamica&) = delete;

  // O endereço da função exportada; levanta ErroBiblioteca quando ela não existe.
  void* Simbolo(const char* nome) const;
  const std::string& nome() const { return nome_; }

private:
  std::string nome_;
  void* alca_ = nullptr;
};
