#pragma once
// O núcleo do assistente: a verificação e a sequência de recuperação, sem janela.
// A janela e o programa de console falam com a pessoa através de InterfaceAssistente.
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

enum class Icone
{
  Nenhum,
  Aviso,
  Erro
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
  std::string usuario;
  std::string senha;
  // Índice em kItensPageSize; 0 é "Manter o mesmo", -1 nenhum.
  int indicePageSize = 2;
};

extern const char* const kItensPageSize[4];

class InterfaceAssistente
{
public:
  virtual ~InterfaceAssistente() = default;
  virtual CamposAssistente LerCampos() = 0;
  // Acrescenta uma linha ao memo (pode conter outras, separadas por CR LF).
  virtual void AcrescentarMemo(const std::string& linha) = 0;
  virtual void DefinirMemo(const std::string& texto) = 0;
  virtual void RepintarMemo() {}
  virtual void Mensagem(const std::string& texto, Icone icone) = 0;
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

class Assistente
{
public:
  explicit Assistente(InterfaceAssistente& ui);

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

  std::string FGDBcp;
  std::string FGBK;
  std::string FGDBnw;

private:
  void GuardaBackup() const;
  std::string RodarComLog(const LinhaComando& linha, const std::string& log);
  void DevolverOriginal(const std::string& guardado, const std::string& local);

  InterfaceAssistente& ui_;
  CamposAssistente campos_;
};

// Arquivos que a recuperação escreve ao lado do banco, derivados do texto do local.
std::string NomeBackupRecuperacao(const std::string& gdb); // x.fbk ou x.gbk
std::string NomeBancoNovo(const std::string& gdb);         // xNOVO.fdb ou xNOVO.gdb
std::string NomeBancoSemIndices(const std::string& gdb);   // xNOVOSemIndices_nao_utilizar.fdb

// O primeiro de base.ext, base_1.ext, base_2.ext... que não existe (sem extensão: base, base_1...).
std::string ObterNomeLivre(const std::string& base, const std::string& extensao,
                           const std::string& separador);

// Nomes das ferramentas nesta plataforma ("gfix.exe" no Windows, "gfix" nos outros).
std::string NomeGfix();
std::string NomeGbak();
extern const char* const kBancoPadrao;

// A pasta bin da instalação: raiz + separador (se faltar) + "bin" + separador.
std::string PastaBinFirebird(const std::string& raiz);
// Um nome nu vira caminho completo: na pasta bin, ao lado do programa ou, nu, no PATH.
std::string LocalizarArquivo(const std::string& texto, const std::string& pastaBin);
// A senha padrão: ISC_PASSWORD do ambiente (não vazia), senão "senha=" do arquivo de padrões ao lado do
// programa.
std::string SenhaPadrao();
extern const char* const kArquivoPadroes;
