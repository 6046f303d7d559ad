#pragma once
// Porta de mensagens de teste: guarda cada recado com o seu ícone.
#include "comum/mensagem.h"

#include <string>
#include <utility>
#include <vector>

class PortaGravada : public PortaMensagens
{
public:
  std::vector<std::pair<std::string, Icone>> mensagens;
  void Mensagem(const std::string& texto, Icone icone) override { mensagens.emplace_back(texto, icone); }
};
