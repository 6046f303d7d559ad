#pragma once
// O realce do SQL do Firebird no editor: palavras-chave, textos, comentários, números e nomes entre
// aspas, com o mesmo léxico que divide os scripts (um texto ou comentário de várias linhas continua
// na linha seguinte).
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class RealceSql : public QSyntaxHighlighter
{
  Q_OBJECT

public:
  explicit RealceSql(QTextDocument* documento);

protected:
  void highlightBlock(const QString& texto) override;

private:
  QTextCharFormat palavraChave_, texto_, comentario_, numero_, identificador_;
};

// Uma palavra-chave do SQL do Firebird (sem diferenciar maiúsculas).
bool EhPalavraChaveSql(const QString& palavra);
