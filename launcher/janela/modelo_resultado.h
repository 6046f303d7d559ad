#pragma once
// A grade de resultados sobre um cursor só para frente: o primeiro bloco de linhas chega com a
// execução, os seguintes quando a grade rola até o fim do que já leu. As linhas lidas ficam em
// LinhasResultado (uma janela na memória, o resto em disco): rolar de volta mostra as mesmas linhas e a
// memória não cresce com o resultado.
#include "launcher/linhas_resultado.h"
#include "launcher/sessao_sql.h"

#include <QAbstractTableModel>
#include <QString>

#include <memory>
#include <vector>

class TnModeloResultado : public QAbstractTableModel
{
  Q_OBJECT

public:
  static constexpr std::size_t kPrimeiroBloco = 200;
  // Cada chegada ao fim do que foi lido traz blocos de kBloco linhas por até kTempoPorBusca ms: rolar até
  // o fim de um milhão de linhas não repinta a grade mil vezes, e a janela nunca para mais que isso.
  static constexpr std::size_t kBloco = 1000;
  static constexpr int kTempoPorBusca = 40;
  // Um valor mais longo que isto é cortado na célula; inteiro na dica (até kDicaMaxima) e no visor.
  static constexpr int kCelulaMaxima = 200;
  static constexpr int kDicaMaxima = 4000;

  explicit TnModeloResultado(QObject* parent = nullptr, LimitesLinhas limites = LimitesLinhas());
  ~TnModeloResultado() override;

  // Mostra o resultado: as colunas e o primeiro bloco. Levanta ErroSql (e ErroSistema, do disco).
  void Mostrar(std::unique_ptr<CursorSql> cursor);
  void Limpar();
  // Lê o que falta (para exportar). Levanta ErroSql e ErroSistema.
  void BuscarTudo();

  bool TemResultado() const { return linhas_ != nullptr; }
  // Todas as linhas foram lidas (ou a leitura parou: veja Interrupcao).
  bool Completo() const;
  // Por que a leitura parou antes do fim (a transação terminou, a conexão caiu), ou vazio.
  QString Interrupcao() const;
  const std::vector<ColunaResultado>& Colunas() const { return colunas_; }
  // O valor inteiro; nulo é QString() com `nulo` verdadeiro.
  QString Texto(int linha, int coluna, bool* nulo = nullptr) const;
  bool Nulo(int linha, int coluna) const;
  LinhasResultado* Linhas() const { return linhas_.get(); }

  int rowCount(const QModelIndex& pai = QModelIndex()) const override;
  int columnCount(const QModelIndex& pai = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& pai) const override;
  void fetchMore(const QModelIndex& pai) override;

signals:
  // A leitura de mais linhas falhou (ao rolar): a mensagem do Firebird e se a conexão caiu.
  void falhaAoBuscar(const QString& mensagem, bool conexaoPerdida);

private:
  // Lê até `maximo` linhas e as anuncia às grades.
  void Buscar(std::size_t maximo);

  LimitesLinhas limites_;
  std::unique_ptr<CursorSql> cursor_;
  std::unique_ptr<LinhasResultado> linhas_;
  std::vector<ColunaResultado> colunas_;
  int anunciadas_ = 0;
  QString falha_;
};
