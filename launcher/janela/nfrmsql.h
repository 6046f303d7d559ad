#pragma once
// O formulário principal do executor, na conexão de quem entrou: o editor com realce e localizar, a grade
// de resultados que busca aos blocos, as mensagens do Firebird, a transação explícita com "Confirmar" e
// "Desfazer", o histórico de comandos do usuário e a exportação para CSV.
#include "launcher/comandos_sql.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class ErroSql;
class HistoricoSql;
class QDialog;
class QLabel;
class QListWidgetItem;
class QModelIndex;
class SessaoSql;
class TnDMConexao;
class TnDMSQLDataSet;
class TnModeloResultado;

namespace Ui {
class TnFrmSQL;
}

class TnFrmSQL : public QMainWindow
{
  Q_OBJECT

public:
  // pastaHistorico: onde fica o histórico de cada usuário (a pasta de configuração do usuário).
  TnFrmSQL(const QString& produto, TnDMConexao& conexao, TnDMSQLDataSet& dados, QWidget* parent = nullptr,
           const QString& pastaHistorico = QString());
  ~TnFrmSQL() override;

  // Põe um script no editor, sem executar (-Script sem -Automatico).
  void CarregarScript(const QString& texto);

signals:
  void fechado();

protected:
  void closeEvent(QCloseEvent* evento) override;

private:
  void nActionExecutarTriggered();
  void nActionExecutarScriptTriggered();
  void nActionConfirmarTriggered();
  void nActionDesfazerTriggered();
  void nActionExportarCsvTriggered();
  void nActionLocalizarTriggered();
  void nListaHistoricoItemActivated(QListWidgetItem* item);
  void nGridResultadoDoubleClicked(const QModelIndex& indice);

  // Roda os comandos (posições no texto inteiro do editor, em UTF-8), um por um, até o primeiro erro.
  void Rodar(const std::string& texto, const std::vector<ComandoSql>& comandos);
  void ErroNoComando(const std::string& texto, const ComandoSql& comando, std::size_t numero,
                     std::size_t total, const ErroSql& erro);
  // A sessão da conexão; sem conexão, pergunta se quer entrar de novo.
  SessaoSql* Sessao();
  void ConexaoCaiu(const QString& mensagem);
  void Reentrar();
  void Mensagem(const QString& texto);
  void AtualizarTransacao();
  void AtualizarTitulo();
  void AtualizarStatus();
  void CarregarHistorico();
  void AcrescentarAoHistorico(const std::string& sql);
  void Localizar(bool paraTras);

  std::unique_ptr<Ui::TnFrmSQL> ui;
  QString produto_;
  TnDMConexao& conexao_;
  TnDMSQLDataSet& dados_;
  TnModeloResultado* modelo_;
  QString pastaHistorico_;
  std::unique_ptr<HistoricoSql> historico_;
  bool avisouHistorico_ = false;
  QLabel* status_;
  QString resumo_; // o da última execução: comandos e tempo
  QDialog* visor_ = nullptr;
};
