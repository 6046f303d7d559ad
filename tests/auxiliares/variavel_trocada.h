#pragma once
// Troca uma variável do ambiente enquanto vive e devolve o valor de antes (ou a ausência) ao sair.
#include <cstdlib>
#include <memory>
#include <string>

class VariavelTrocada
{
public:
  VariavelTrocada(const char* nome, const std::string& valor)
      : nome_(nome)
  {
    if (const char* v = std::getenv(nome))
      antigo_ = std::make_unique<std::string>(v);
    ::setenv(nome, valor.c_str(), 1);
  }
  ~VariavelTrocada()
  {
    if (antigo_)
      ::setenv(nome_, antigo_->c_str(), 1);
    else
      ::unsetenv(nome_);
  }
  VariavelTrocada(const VariavelTrocada&) = delete;
  VariavelTrocada& operator=(const VariavelTrocada&) = delete;

private:
  const char* nome_;
  std::unique_ptr<std::string> antigo_;
};
