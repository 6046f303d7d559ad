#pragma once
// A janela do assistente: três páginas (Arquivos, Verificar, Recuperar) e a navegação entre elas.
// As ações ficam no núcleo (Assistente); a janela é a sua face.
#include "wizard/assistente.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class TnFrmVisual1;
}

class TnFrmVisual1 : public QWidget, public InterfaceAssistente
{
  Q_OBJECT

public:
  // argumentos: os da linha de comando, sem o nome do programa; só o primeiro é lido.
  explicit TnFrmVisual1(const QStringList& argumentos, QWidget* parent = nullptr);
  ~TnFrmVisual1() override;

  Assistente& assistente() { return assistente_; }
  // Uma ferramenta está rodando agora.
  bool ocupado() const { return ocupado_; }

  CamposAssistente LerCampos() override;
  void AcrescentarMemo(const std::string& linha) override;
  void DefinirMemo(const std::string& texto) override;
  void RepintarMemo() override;
  void Mensagem(const std::string& texto, Icone icone) override;
  void CursorEspera(bool ligado) override;
  void SelecionarResposta(Resposta resposta) override;
  void MostrarPaginaRecuperar() override;
  SaidaComando RodarFerramenta(const LinhaComando& linha, const PassoEmCurso& passo) override;

protected:
  void closeEvent(QCloseEvent* evento) override;

private:
  void FormCreate(const QStringList& argumentos);
  void nButtonProximoClick();
  void nButtonAnteriorClick();
  void ButtonRepetirClick();
  void ButtonReconstruirClick(QPushButton* sender);
  void ButtonArrumarClick();
  void ButtonCopiarUDFsClick();
  void ButtonFirebirdConfClick();
  void nEditGDBChange();
  void Procurar(QLineEdit* edit);
  bool nPageControl1Changing();
  void nPageControl1Change();
  bool VerificarArquivo(QLineEdit* edit);
  // Último passo da guarda da página Arquivos: o alinhamento de versões das ferramentas.
  bool VerificarVersoes();
  // Seleciona a página seguinte ou a anterior passando pela guarda e pela ação de entrada.
  void SelecionarPagina(bool seguinte);
  void AtualizarCaption();
  Resposta RespostaAtual() const;
  // Roda um tratador de evento; um erro vira caixa de mensagem e o programa segue.
  template <typename F> void Protegido(F&& tratador);

  std::unique_ptr<Ui::TnFrmVisual1> ui;
  Assistente assistente_;
  bool ocupado_ = false;
  // A pessoa fechou a janela no meio de uma ação e pediu para interromper: fecha quando ela acabar.
  bool fecharAoTerminar_ = false;
};
