#pragma once
// Uma trava entre processos com um nome: duas execuções do Salvabase nunca trabalham no mesmo banco
// ao mesmo tempo. Morre com o processo, mesmo quando ele é morto.
#include <memory>
#include <string>

class TravaProcesso
{
public:
  // Tenta obter a trava de nome chave, sem esperar.
  explicit TravaProcesso(const std::string& chave);
  ~TravaProcesso();
  TravaProcesso(const TravaProcesso&) = delete;
  TravaProcesso& operator=(const TravaProcesso&) = delete;

  // Falso quando outro processo (ou outro objeto deste) já a tem.
  bool obtida() const;

private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

// Um resumo estável do texto (FNV-1a de 64 bits), em hexadecimal: o nome da trava.
std::string ResumoTexto(const std::string& texto);
