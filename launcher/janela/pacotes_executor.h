#pragma once
// Os pacotes do executor de comandos SQL, de verdade, sobre o Qt SQL e o driver QIBASE: os módulos e
// formulários que a partida do Execomando cria, na ordem em que ela os pede.
#include "launcher/configuracao.h"
#include "launcher/controle_conversao.h"
#include "launcher/sequencia.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class ClienteDoExecutor;
class TnDMConexao;
class TnDMDBXDataModel;
class TnDMDireitoUsuario;
class TnDMImage;
class TnDMSQLDataSet;
class TnFrmSQL;
class TnFrmSQLSplash;

class PacotesExecutorQt : public PacotesExecutor
{
public:
  // argumentos: os do programa, sem o nome dele; pastaConfiguracao e pastaTrabalho (com separador no
  // fim): onde ficam execomando.conf e o log de conversão (a mesma pasta, a do programa, rodando da
  // compilação); saida e erro: a saída e o erro padrão.
  PacotesExecutorQt(std::vector<std::string> argumentos, std::string pastaConfiguracao,
                    const std::string& pastaTrabalho, std::ostream& saida, std::ostream& erro);
  ~PacotesExecutorQt() override;

  // O produto escolhido na linha de comando; vazio quando não houve escolha.
  std::string FProdutoEscolhido;

  std::string GetCmdLineArg(const std::string& chave, const std::string& caracteresChave,
                            const std::string& separador) override;
  void DefinirProdutoEscolhido(const std::string& produto) override;
  void InicializarAplicacao(const std::string& titulo) override;
  bool ChecarMidas() override;
  void CriarDMImage() override;
  bool CriarSplash() override;
  bool EhExecucaoAutomatica() override;
  void MostrarSplash() override;
  void CriarDMConexao() override;
  bool Conectado() override;
  void CriarDMSQLDataSet() override;
  void ProcessarAnonimizacoesCMD() override;
  void CriarDMDBXDataModel() override;
  void CriarDMDireitoUsuario() override;
  bool DireitoAcesso() override;
  bool DireitoAdministrador() override;
  std::uint16_t PegarDireito(const std::string& nome) override;
  void CriarFrmSQL() override;
  bool ControleConversaoAtivo() override;
  void DoErroConversao(TTipoErroConversao tipo, const std::string& texto, bool fatal) override;
  void nMessageDlg(const std::string& texto, TMsgDlgType tipo, const std::vector<std::string>& botoes,
                   int contextoAjuda) override;
  int ExecutarLaco() override;

  // O que a partida criou (nulo o que não criou).
  TnDMImage* nDMImage() const { return nDMImage_.get(); }
  TnFrmSQLSplash* nFrmSQLSplash() const { return nFrmSQLSplash_.get(); }
  TnDMConexao* nDMConexao() const { return nDMConexao_.get(); }
  TnDMSQLDataSet* nDMSQLDataSet() const { return nDMSQLDataSet_.get(); }
  TnDMDBXDataModel* nDMDBXDataModel() const { return nDMDBXDataModel_.get(); }
  TnDMDireitoUsuario* nDMDireitoUsuario() const { return nDMDireitoUsuario_.get(); }
  TnFrmSQL* nFrmSQL() const { return nFrmSQL_.get(); }
  TnControleConversao& ControleConversao() { return controle_; }
  // A seção de execomando.conf do produto, lida uma vez, depois da escolha do produto.
  const ConfProduto& Conf();
  // O produto mostrado: o da seção usada ou o pedido.
  std::string Produto();
  // -Automatico com -Script:arquivo: o script roda sem janela nenhuma.
  bool EhScriptAutomatico() const;

private:
  // Um recado a quem está diante da tela ou, numa execução automática, ao erro padrão.
  void Avisar(const std::string& texto, TMsgDlgType tipo, const std::vector<std::string>& botoes);

  std::vector<std::string> argumentos_;
  std::string pastaConfiguracao_;
  std::ostream& saida_;
  std::ostream& erro_;
  TnControleConversao controle_;
  std::optional<ConfProduto> conf_;
  std::optional<std::string> script_; // o script lido, na execução automática

  // Na ordem da criação: a destruição desfaz na ordem inversa, a janela antes da conexão.
  std::unique_ptr<ClienteDoExecutor> cliente_;
  std::unique_ptr<TnDMImage> nDMImage_;
  std::unique_ptr<TnFrmSQLSplash> nFrmSQLSplash_;
  std::unique_ptr<TnDMConexao> nDMConexao_;
  std::unique_ptr<TnDMSQLDataSet> nDMSQLDataSet_;
  std::unique_ptr<TnDMDBXDataModel> nDMDBXDataModel_;
  std::unique_ptr<TnDMDireitoUsuario> nDMDireitoUsuario_;
  std::unique_ptr<TnFrmSQL> nFrmSQL_;
};
