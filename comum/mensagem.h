#pragma once
// A única porta por onde o núcleo dá recados à pessoa: a janela os mostra em caixas de mensagem,
// o console os imprime como linhas.
#include <string>

enum class Icone
{
  Nenhum,
  Aviso,
  Erro
};

class PortaMensagens
{
public:
  virtual ~PortaMensagens() = default;
  // Um recado com o seu ícone; volta quando a pessoa o viu (a caixa fechada).
  virtual void Mensagem(const std::string& texto, Icone icone) = 0;
};
