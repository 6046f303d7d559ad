#pragma once
// O histórico de comandos do usuário que entrou, num arquivo só dele na pasta de configuração do usuário
// do sistema (~/.config/execomando/historico/<USUARIO>.txt no Linux): cada comando executado, com a hora,
// as senhas escondidas.
#include "launcher/historico.h"

#include <QString>

#include <vector>

class HistoricoSql
{
public:
  // pasta: onde ficam os arquivos; usuario: o nome que o servidor autenticou.
  HistoricoSql(const QString& pasta, const QString& usuario);

  // A pasta padrão: a de configuração do usuário + "execomando/historico".
  static QString PastaPadrao();

  QString Caminho() const { return caminho_; }
  // As entradas, da mais antiga à mais recente.
  std::vector<EntradaHistorico> Ler() const;
  // Acrescenta um comando (as senhas são escondidas aqui) com a hora de agora e devolve a entrada.
  // Passando do dobro do limite, o arquivo é reescrito com as mais recentes. Um arquivo que não pode
  // ser gravado não impede a execução: o motivo vai em `erro`.
  EntradaHistorico Acrescentar(const std::string& sql, QString& erro);

private:
  QString caminho_;
  std::size_t entradas_ = 0;
};
