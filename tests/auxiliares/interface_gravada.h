#pragma once
// Face de teste do assistente: guarda o memo linha a linha, as mensagens e o cursor.
#include "wizard/assistente.h"

#include <string>
#include <utility>
#include <vector>

class InterfaceGravada : public InterfaceAssistente
{
public:
  CamposAssistente campos;
  std::vector<std::string> memo;
  std::vector<std::pair<std::string, Icone>> mensagens;
  Resposta resposta = Resposta::Nenhuma;
  int cursor = 0;       // ligado menos desligado: 0 ao fim de toda ação
  int trocasCursor = 0; // quantas vezes o cursor foi mexido

  CamposAssistente LerCampos() override { return campos; }
  void AcrescentarMemo(const std::string& linha) override
  {
    std::size_t inicio = 0;
    for (;;) {
      const auto fim = linha.find("\r\n", inicio);
      memo.push_back(linha.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
      if (fim == std::string::npos)
        break;
      inicio = fim + 2;
    }
  }
  void DefinirMemo(const std::string& texto) override
  {
    memo.clear();
    AcrescentarMemo(texto);
  }
  void Mensagem(const std::string& texto, Icone icone) override { mensagens.emplace_back(texto, icone); }
  void CursorEspera(bool ligado) override
  {
    cursor += ligado ? 1 : -1;
    ++trocasCursor;
  }
  void SelecionarResposta(Resposta r) override { resposta = r; }
};
