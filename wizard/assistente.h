#pragma once
// O núcleo do assistente: a verificação, a recuperação e a reconstrução, sem janela.
// A janela e o programa de console falam com a pessoa através de InterfaceAssistente.
#include "comum/mensagem.h"
#include "wizard/ferramentas.h"
#include "wizard/linha_comando.h"
#include "wizard/progresso.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class DiarioArquivos;
class TravaProcesso;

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
  // Uma cópia byte a byte do banco antes de o gfix repará-lo no lugar.
  bool copiaAntesDoReparo = true;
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
  // Roda a ferramenta até o fim; a janela a roda fora da sua thread para continuar pintada, e
  // ela e o console mostram o progresso do passo.
  virtual SaidaComando RodarFerramenta(const LinhaComando& linha, const PassoEmCurso& passo);
};

enum class ResultadoVerificacao
{
  SemErro,       // o gfix saiu bem e não imprimiu nada
  ComProblema,   // o gfix saiu bem e apontou erros
  NaoVerificada, // o gfix não conseguiu validar (banco em uso, arquivo que não é banco, morto)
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
  ~Assistente();
  Assistente(const Assistente&) = delete;
  Assistente& operator=(const Assistente&) = delete;

  // gfix e a biblioteca cliente na versão do gbak, por cópias versionadas; false (depois de avisar)
  // quando falta a cópia certa.
  bool VerificarVersoes();
  // Verificação com gfix.
  ResultadoVerificacao Verificar();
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
  // Uma execução por banco: levanta ErroAssistente quando outra já trabalha nele.
  std::unique_ptr<TravaProcesso> TravarBanco(const std::string& local) const;
  // Antes de mexer em qualquer arquivo: a pasta aceita escrita e tem o espaço pedido.
  void ExigirPasta(const std::string& arquivoNaPasta, std::uint64_t necessario,
                   const std::string& paraQue) const;
  // Roda uma passagem do gbak que escreve log; vazio quando deu certo, senão o texto da falha.
  std::string RodarGbak(const LinhaComando& linha, const std::string& log);
  // Restaura no nome incompleto de destino; vazio quando deu certo (o arquivo fica lá).
  std::string Restaurar(const std::string& passo, bool semIndices, const std::string& destino,
                        const std::string& log, DiarioArquivos& diario);
  // O banco novo com o dono, o grupo e o modo do original.
  void AjustarComoOriginal(const std::string& modelo, const std::string& novo) const;
  // "Linhas restauradas" por tabela e o total, do log verboso da restauração.
  void RelatarLinhasRestauradas(const std::string& log);
  // A cópia byte a byte antes do reparo no lugar.
  void GuardarCopiaAntesDoReparo();
  void Relatar(const std::string& linha);
  // A contagem dos passos de uma ação que vai rodar total ferramentas (mais, se precisar).
  void ComecarPassos(int total);
  // O próximo passo roda a ferramenta, que escreve o log e grava o arquivo (vazios: nenhum).
  void ProximoPasso(const std::string& ferramenta, const std::string& log, const std::string& arquivo);

  InterfaceAssistente& ui_;
  CamposAssistente campos_;
  LocaisAssistente locais_;
  // Os nomes de sempre para os campos de locais_.
  std::string& FGDBcp = locais_.FGDBcp;
  std::string& FGBK = locais_.FGBK;
  std::string& FGDBnw = locais_.FGDBnw;
  // A umask dos arquivos que as ferramentas criam nesta ação.
  int mascara_ = kSemMascara;
  PassoEmCurso passo_;
};
