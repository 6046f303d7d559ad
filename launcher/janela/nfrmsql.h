#pragma once
// O formulário principal do executor: o editor de comandos e a grade de resultados, na conexão de quem
// entrou.
#include <QMainWindow>

#include <memory>

class TnDMConexao;
class TnDMSQLDataSet;

namespace Ui {
class TnFrmSQL;
}

class TnFrmSQL : public QMainWindow
{
  Q_OBJECT

public:
  TnFrmSQL(const QString& produto, TnDMConexao& conexao, TnDMSQLDataSet& dados, QWidget* parent = nullptr);
  ~TnFrmSQL() override;

signals:
  void fechado();

protected:
  void closeEvent(QCloseEvent* evento) override;

private:
  std::unique_ptr<Ui::TnFrmSQL> ui;
};
