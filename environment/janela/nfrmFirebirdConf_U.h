#pragma once
// A janela do conselheiro de configuração do servidor Firebird. O cálculo, o firebird.conf e a consulta
// ficam no núcleo (Conselheiro); a janela guarda os campos e encadeia os tratadores: um texto que muda,
// também pelo próprio conselheiro, dispara o seu; a lista de processadores, as suas marcas e a escolha
// do tamanho de página, mudadas pelo código, não disparam nada.
#include "environment/conselheiro.h"

#include <QDialog>

#include <exception>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace Ui {
class TnfrmFirebirdConf;
}

class TnfrmFirebirdConf : public QDialog
{
  Q_OBJECT

public:
  // Criar não roda tratador nenhum: nada é preenchido até o operador agir.
  explicit TnfrmFirebirdConf(QWidget* dono = nullptr);
  ~TnfrmFirebirdConf() override;

  // A consulta ao servidor está em andamento.
  bool ocupado() const { return ocupado_; }

protected:
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void CalcularConfiguracao();
  void LerDadosMaquina();
  void MarcarCPUs();
  void LerConfiguracaoAtual();
  void ConsultarServidor();

  void nCheckBoxEhServidorClick();
  void nEditPercChange();
  void nEditQuantCPUChange();
  void nCheckListBoxCPUClickCheck();
  void nCheckBoxClassicClick();
  void nChange();
  void ComboBoxPageSizeChange();
  void nEditArqFbConfChange();
  void nEditServidorChange();
  void ButtonSalvarConfiguracoesClick();

  // Põe o texto (ou a marca) como o operador poria: o tratador do campo roda na hora, e um erro nele
  // interrompe quem mudou o campo.
  void Definir(QLineEdit* edit, const std::string& texto);
  void Definir(QCheckBox* caixa, bool marcada);
  void DefinirBotaoSalvar(bool ligado);
  // A consulta numa thread; a janela continua pintada e a entrada do operador espera a sua vez.
  void EsperarConsulta(const std::function<void()>& trabalho);
  // Roda um tratador. Um erro sobe pelos tratadores encadeados até o primeiro, que o mostra numa caixa.
  template <typename F> void Protegido(F&& tratador);
  void RepassarErro();

  std::unique_ptr<Ui::TnfrmFirebirdConf> ui;
  Conselheiro conselheiro_;
  bool ocupado_ = false;
  bool fechando_ = false;
  int profundidade_ = 0;
  std::exception_ptr erroPendente_;
};
