#pragma once
// O modelo de dados do banco (tabelas e colunas), lido do catálogo do Firebird.
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class TnDMSQLDataSet;

struct InfoColuna
{
  bool tabela = false; // tabela persistente (não visão, não temporária)
  bool texto = false;  // CHAR, VARCHAR ou BLOB de texto
  bool blob = false;
  int tamanho = 0; // caracteres; 0 num BLOB
};

class TnDMDBXDataModel : public QObject
{
  Q_OBJECT

public:
  TnDMDBXDataModel(QObject* dono, TnDMSQLDataSet& dados);

  // Nomes como o catálogo os guarda (maiúsculas para nomes sem aspas); nada quando não existe.
  std::optional<InfoColuna> Coluna(const QString& tabela, const QString& coluna) const;
  // As tabelas e visões do usuário, em ordem.
  QStringList Tabelas() const;

private:
  TnDMSQLDataSet& dados_;
};
