#pragma once
// Instalador das bibliotecas UDF da aplicação na pasta de UDFs do servidor Firebird.
#include "environment/U_Funcoes.h"

#include <functional>
#include <string>

// Tratador das mensagens, para todo o processo; vazio: a apresentação padrão (a caixa de
// mensagem da janela, a saída do console).
extern std::function<void(const std::string&)> AoMostrarMensagem;
// Como as mensagens aparecem quando AoMostrarMensagem está vazio; o programa define na partida.
void DefinirApresentacaoMensagem(std::function<void(const std::string&)> apresentar);
void MostrarMensagem(const std::string& texto);

// Copia da pasta "udf_<plataforma>" ao lado do programa para a pasta de UDFs do servidor toda
// biblioteca que lá não está (sem diferenciar maiúsculas); nunca sobrescreve nem apaga.
class TnCopiarUDFs
{
public:
  TnCopiarUDFs() = default;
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

  ListaComValor Arquivos;
  ListaComValor ArquivosDestino;
};
