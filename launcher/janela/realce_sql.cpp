/*
 * Colors Firebird SQL in a Qt text document one block at a time, running the LexicoSql tokenizer
 * over each line's UTF-8 bytes. Lexer byte offsets are mapped to UTF-16 positions before
 * setFormat. The lexer's end state becomes the block state, so a string or comment left open
 * carries on into the next line. Words get the keyword format only when they are in a fixed set,
 * matched after uppercasing.
 */
#include "launcher/janela/realce_sql.h"

#include "launcher/comandos_sql.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace {

// As palavras reservadas do Firebird 3 e as não reservadas de uso comum num script.
const QSet<QString>& PalavrasChave()
{
  // Built once by the lambda on the first call; later calls return the same set.
  static const QSet<QString> palavras = [] {
    const char* const lista =
        "ACTIVE ADD ADMIN AFTER ALL ALTER ALWAYS AND ANY AS ASC ASCENDING AT AUTO AVG BEFORE BEGIN BETWEEN "
        "BIGINT BLOB BLOCK BOOLEAN BOTH BY CASCADE CASE CAST CHAR CHARACTER CHECK COALESCE COLLATE COLUMN "
        "COMMENT COMMIT COMMITTED COMPUTED CONNECT CONSTRAINT CONTAINING COUNT CREATE CROSS CURRENT "
        "CURRENT_CONNECTION CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_TRANSACTION "
        "CURRENT_USER CURSOR DATABASE DATE DAY DEC DECIMAL DECLARE DEFAULT DELETE DESC DESCENDING DISTINCT "
        "DO "
        "DOMAIN DOUBLE DROP ELSE END ENTRY_POINT ESCAPE EXCEPTION EXECUTE EXISTS EXIT EXTERNAL EXTRACT FALSE "
        "FETCH FILTER FIRST FLOAT FOR FOREIGN FROM FULL FUNCTION GDSCODE GENERATED GENERATOR GEN_ID GLOBAL "
        "GRANT GROUP HAVING HOUR IDENTITY IF IN INACTIVE INDEX INNER INSERT INT INTEGER INTO IS ISOLATION "
        "JOIN "
        "KEY LAST LEADING LEAVE LEFT LEVEL LIKE LIST LOCK LOWER MATCHED MATCHING MAX MERGE MIN MINUTE MONTH "
        "NAMES NATURAL NEXT NO NOT NULL NULLIF NULLS NUMERIC OF OFFSET ON ONLY OPTION OR ORDER OUTER OVER "
        "PACKAGE PARAMETER PARTITION PASSWORD PLAN POSITION POST_EVENT PRECISION PRIMARY PRIVILEGES "
        "PROCEDURE "
        "READ RECREATE REFERENCES RELEASE RESTART RETAIN RETURNING RETURNS REVOKE RIGHT ROLE ROLLBACK ROW "
        "ROWS ROW_COUNT SAVEPOINT SECOND SELECT SEQUENCE SET SIMILAR SKIP SMALLINT SNAPSHOT SOME SORT "
        "SQLCODE "
        "SQLSTATE STARTING SUBSTRING SUB_TYPE SUM SUSPEND TABLE TERM THEN TIME TIMESTAMP TO TRAILING "
        "TRANSACTION TRIGGER TRIM TRUE TYPE UNCOMMITTED UNION UNIQUE UNKNOWN UPDATE UPPER USER USING VALUE "
        "VALUES VARCHAR VARIABLE VARYING VIEW WAIT WHEN WHERE WHILE WITH WORK WRITE YEAR";
    // Split on single spaces into all-uppercase entries.
    const QStringList nomes = QString::fromLatin1(lista).split(QLatin1Char(' '));
    return QSet<QString>(nomes.begin(), nomes.end());
  }();
  return palavras;
}

} // namespace

bool EhPalavraChaveSql(const QString& palavra)
{
  // Uppercasing makes the match case-insensitive: select, Select and SELECT all hit the same
  // entry.
  return PalavrasChave().contains(palavra.toUpper());
}

RealceSql::RealceSql(QTextDocument* documento)
    : QSyntaxHighlighter(documento)
{
  palavraChave_.setForeground(QColor(0x1F, 0x3F, 0x9F));
  palavraChave_.setFontWeight(QFont::Bold);
  texto_.setForeground(QColor(0x2E, 0x7D, 0x32));
  comentario_.setForeground(QColor(0x80, 0x80, 0x80));
  comentario_.setFontItalic(true);
  numero_.setForeground(QColor(0x8E, 0x24, 0xAA));
  identificador_.setForeground(QColor(0x00, 0x69, 0x7C));
}

void RealceSql::highlightBlock(const QString& linha)
{
  const QByteArray utf8 = linha.toUtf8();
  // De posição em bytes (o léxico) para posição em unidades UTF-16 (o editor).
  std::vector<int> unidade(static_cast<std::size_t>(utf8.size()) + 1, 0);
  // unidade[b] holds the UTF-16 offset of byte b. Continuation bytes add nothing, and a four-byte
  // lead (0xF0 and up) adds two for its surrogate pair. Example: for "é1" (bytes C3 A9 31) the
  // table is 0,1,1,2, so the number at bytes 2..3 becomes units 1..2.
  int u = 0;
  for (qsizetype b = 0; b < utf8.size(); ++b) {
    unidade[static_cast<std::size_t>(b)] = u;
    const auto c = static_cast<unsigned char>(utf8[b]);
    if ((c & 0xC0) != 0x80)
      u += c >= 0xF0 ? 2 : 1;
  }
  // The extra final entry lets a token that ends at the line's end, with fim equal to the byte
  // count, be mapped as well.
  unidade[static_cast<std::size_t>(utf8.size())] = u;

  const std::string_view texto(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  // previousBlockState is -1 for a block with no stored state, such as the first, so clamping to 0
  // starts the lexer in its initial state.
  LexicoSql lexico(texto, std::max(previousBlockState(), 0));
  Trecho t{};
  while (lexico.Proximo(t)) {
    const QTextCharFormat* formato = nullptr;
    switch (t.tipo) {
    // A plain word is colored only when it is a keyword; other names keep the default format.
    case TipoTrecho::Palavra:
      if (EhPalavraChaveSql(
              QString::fromUtf8(utf8.constData() + t.inicio, static_cast<qsizetype>(t.fim - t.inicio))))
        formato = &palavraChave_;
      break;
    case TipoTrecho::Texto:
      formato = &texto_;
      break;
    case TipoTrecho::Comentario:
      formato = &comentario_;
      break;
    case TipoTrecho::Numero:
      formato = &numero_;
      break;
    case TipoTrecho::Identificador:
      formato = &identificador_;
      break;
    default:
      break;
    }
    if (formato)
      setFormat(unidade[t.inicio], unidade[t.fim] - unidade[t.inicio], *formato);
  }
  // When this state differs from the stored one, QSyntaxHighlighter re-highlights the next block,
  // so opening or closing a multi-line comment recolors the lines below.
  setCurrentBlockState(lexico.Estado());
}
