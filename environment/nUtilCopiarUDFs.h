#pragma once
// Instalador das bibliotecas UDF da aplicação na pasta de UDFs do servidor Firebird.
#include "comum/mensagem.h"
#include "environment/U_Funcoes.h"

#include <functional>
#include <string>

// Tratador das mensagens, para todo o processo; vazio (o normal): a mensagem vai à porta de quem
// chamou, uma caixa na janela, uma linha no console.
extern std::function<void(const std::string&)> AoMostrarMensagem;
void MostrarMensagem(const std::string& texto, PortaMensagens& porta);

// Copia da pasta "udf_<plataforma>" ao lado do programa para a pasta de UDFs do servidor toda
// biblioteca que lá não está (sem diferenciar maiúsculas); nunca sobrescreve nem apaga.
class TnCopiarUDFs
{
public:
  explicit TnCopiarUDFs(PortaMensagens& porta)
      : porta_(porta)
  {
  }
  ~TnCopiarUDFs() = default;
  TnCopiarUDFs(const TnCopiarUDFs&) = delete;
  TnCopiarUDFs& operator=(const TnCopiarUDFs&) = delete;

  void Executar();

private:
  void ListarArquivosOrigem();
  void ListarArquivosDestino();
  void CopiarArquivos();
  void FiltrarArquivos();
  static void ManterSoNomes(ListaComValor& lista);
  std::string PastaDestino() const;
  std::string PastaOrigem() const;
  std::string PlataformaUDF() const;

  PortaMensagens& porta_;
  ListaComValor Arquivos;
  ListaComValor ArquivosDestino;
};
