#pragma once
// O núcleo do assistente: a verificação e a sequência de recuperação, sem janela.
// A janela e o programa de console falam com a pessoa através de InterfaceAssistente.
#include "comum/mensagem.h"
#include "wizard/ferramentas.h"
#include "wizard/linha_comando.h"

#include <stdexcept>
#include <string>
#include <vector>

// Recusa com o texto que o operador vê.
class ErroAssistente : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

enum class Resposta
{
  Nenhuma,
  Sim,
  Nao
};

// Os textos dos campos do formulário, lidos de novo a cada ação.
struct CamposAssistente
{
  std::string gdb;
  std::string gfix;
  std::string gbak;
  std::string usuario = kUsuarioPadrao;
  std::string senha;
  // Índice em kEscolhasPageSize; 0 é "Manter o mesmo", -1 nenhum.
  int indicePageSize = kIndicePageSizePadrao;
};

class InterfaceAssistente : public PortaMensagens
{
public:
  virtual CamposAssistente LerCampos() = 0;
  // Acrescenta uma linha ao memo (pode conter outras, separadas por CR LF).
  virtual void AcrescentarMemo(const std::string& linha) = 0;
  virtual void DefinirMemo(const std::string& texto) = 0;
  virtual void RepintarMemo() {}
  virtual void CursorEspera(bool /*ligado*/) {}
  virtual void SelecionarResposta(Resposta /*resposta*/) {}
  // Mostra a página Recuperar sem passar pela guarda nem pela ação de entrada.
  virtual void MostrarPaginaRecuperar() {}
  // Roda a ferramenta até o fim; a janela a roda fora da sua thread para continuar pintada.
  virtual std::string RodarFerramenta(const LinhaComando& linha);
};

enum class ResultadoRecuperacao
{
  Restaurado,             // "Banco de dados restaurado em: ..."
  RestauravelPeloSuporte, // só a restauração sem índices funcionou
  ImpossivelRecuperar,    // os três backups falharam
  ImpossivelRestaurar,    // as duas restaurações falharam
};

// O botão que pediu a reconstrução: a cópia segura restaura num nome livre e deixa o banco.
enum class BotaoReconstrucao
{
  Reconstruir,
  CopiaSegura
};

enum class ResultadoReconstrucao
{
  Reconstruido,
  VersaoIncorreta,
  ArquivoNaoExiste,
  FalhaBackup,
  FalhaRestauracao,
};

// Os locais em que o assistente trabalha; só os métodos do assistente os escrevem.
struct LocaisAssistente
{
  std::string FGDBcp; // o banco que a verificação, a recuperação e a reconstrução usam
  std::string FGBK;   // o backup que o gbak escreve
  std::string FGDBnw; // o banco novo que uma restauração escreve
};

class Assistente
{
public:
  explicit Assistente(InterfaceAssistente& ui);
  Assistente(const Assistente&) = delete;
  Assistente& operator=(const Assistente&) = delete;

  // gfix e a biblioteca cliente na versão do gbak, por cópias versionadas; false (depois de avisar)
  // quando falta a cópia certa.
  bool VerificarVersoes();
  // Verificação com gfix; devolve true quando a base tem problema.
  bool Verificar();
  ResultadoRecuperacao Recuperar();
  // Backup e restauração: reconstrói, faz cópia segura ou restaura um backup. legenda é o texto
  // do botão pressionado, como vai para o memo.
  ResultadoReconstrucao Reconstruir(BotaoReconstrucao botao, const std::string& legenda);
  // A recuperação direto, sem verificação nem guarda: "Sim" e a página Recuperar.
  ResultadoRecuperacao Arrumar();

  // " -PAGE_SIZE N" como argumentos, ou nada com "Manter o mesmo".
  std::vector<std::string> OpcaoPageSize() const;
  std::string TentarBackup(const std::vector<std::string>& chaves, int& tentativas);
  void MostrarPasso(const std::string& passo, const LinhaComando& linha);
  void MostrarResultado(const std::string& texto);

  // Como ficaram depois da última ação.
  const LocaisAssistente& Locais() const { return locais_; }

private:
  void GuardaBackup() const;
  std::string RodarComLog(const LinhaComando& linha, const std::string& log);
  void DevolverOriginal(const std::string& guardado, const std::string& local);

  InterfaceAssistente& ui_;
  CamposAssistente campos_;
  LocaisAssistente locais_;
  // Os nomes de sempre para os campos de locais_.
  std::string& FGDBcp = locais_.FGDBcp;
  std::string& FGBK = locais_.FGBK;
  std::string& FGDBnw = locais_.FGDBnw;
};
