#pragma once
// Os direitos de quem entrou, guardados no banco da aplicação (launcher/direitos.sql): a marca de
// acesso e a de administrador da linha do usuário, e os valores de cada direito.
#include <QObject>
#include <QString>

#include <ostream>

class TnDMSQLDataSet;

extern const char* const kTabelaUsuarios; // "USUARIO_APLICACAO"
extern const char* const kTabelaDireitos; // "DIREITO_USUARIO"

class TnDMDireitoUsuario : public QObject
{
  Q_OBJECT

public:
  // Lê as marcas do usuário da conexão (CURRENT_USER: o nome que o servidor autenticou). Sem as
  // tabelas, ou sem poder lê-las, as marcas ficam desligadas e a linha do motivo vai para `erro`.
  TnDMDireitoUsuario(QObject* dono, TnDMSQLDataSet& dados, std::ostream& erro);

  // As duas marcas, lidas direto.
  bool FAcesso = false;
  bool FAdministrador = false;

  // O código UTF-16 do caractere do valor do direito ("8" dá 56); 0 quando o usuário não o tem.
  quint16 PegarDireito(const QString& nome) const;

private:
  TnDMSQLDataSet& dados_;
  std::ostream& erro_;
};
