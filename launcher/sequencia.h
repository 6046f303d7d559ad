#pragma once
// A partida do Execomando: em que ordem os módulos e formulários dos pacotes do executor são
// criados e se o executor chega a abrir. Os pacotes ficam atrás de PacotesExecutor: a janela os
// implementa com Qt, os testes com um dublê que grava cada chamada.
#include "launcher/controle_conversao.h"

#include <cstdint>
#include <string>
#include <vector>

extern const char* const kTituloAplicacao;    // "Tessora - Executor de Comandos SQL"
extern const char* const kChaveProduto;       // "Produto"
extern const char* const kChaveAutomatico;    // "Automatico"
extern const char* const kChaveConversao;     // "Conversao"
extern const char* const kDireitoExecomando;  // "dirnExecomando"
extern const char* const kTextoRecusa;        // o aviso a quem não tem direito (CR LF entre as linhas)
extern const char* const kTextoErroConversao; // o mesmo, sob controle de conversão
extern const char* const kBotaoOk;            // "Ok"
// O valor do direito que abre o executor: o código UTF-16 do dígito "8".
constexpr std::uint16_t kValorDireitoExecomando = 56;

// Códigos de saída do Execomando quando o executor não abre (aberto, é o do laço de mensagens).
constexpr int kSaidaSemConexao = 2;
constexpr int kSaidaAcessoRecusado = 3;
constexpr int kSaidaErroConversao = static_cast<int>(TTipoErroConversao::tecAcessoNegado);
constexpr int kSaidaSemMotor = 5;

enum class TMsgDlgType
{
  mtWarning,
  mtError,
  mtInformation
};

// As operações dos pacotes do executor que a partida chama, na ordem em que as chama.
class PacotesExecutor
{
public:
  virtual ~PacotesExecutor() = default;

  virtual std::string GetCmdLineArg(const std::string& chave, const std::string& caracteresChave,
                                    const std::string& separador) = 0;
  // Escreve FProdutoEscolhido, o produto que os pacotes leem.
  virtual void DefinirProdutoEscolhido(const std::string& produto) = 0;
  virtual void InicializarAplicacao(const std::string& titulo) = 0;
  virtual bool ChecarMidas() = 0;
  virtual void CriarDMImage() = 0;
  // Cria o splash sem dono; verdadeiro quando ele existe.
  virtual bool CriarSplash() = 0;
  virtual bool EhExecucaoAutomatica() = 0;
  virtual void MostrarSplash() = 0;
  // O módulo de conexão entra com o formulário de login antes de voltar.
  virtual void CriarDMConexao() = 0;
  virtual bool Conectado() = 0;
  virtual void CriarDMSQLDataSet() = 0;
  virtual void ProcessarAnonimizacoesCMD() = 0;
  virtual void CriarDMDBXDataModel() = 0;
  virtual void CriarDMDireitoUsuario() = 0;
  // As duas marcas do módulo de direitos, lidas direto.
  virtual bool DireitoAcesso() = 0;
  virtual bool DireitoAdministrador() = 0;
  virtual std::uint16_t PegarDireito(const std::string& nome) = 0;
  // O formulário principal do executor.
  virtual void CriarFrmSQL() = 0;
  virtual bool ControleConversaoAtivo() = 0;
  virtual void DoErroConversao(TTipoErroConversao tipo, const std::string& texto, bool fatal) = 0;
  virtual void nMessageDlg(const std::string& texto, TMsgDlgType tipo, const std::vector<std::string>& botoes,
                           int contextoAjuda) = 0;
  // O laço de mensagens: com o formulário principal, mostra-o e roda até ele fechar; sem ele, volta
  // logo. Devolve o código de saída do laço.
  virtual int ExecutarLaco() = 0;
};

// A partida inteira, uma vez; devolve o código de saída. Erros dos pacotes não são pegos aqui.
int ExecutarExecomando(PacotesExecutor& pacotes);
