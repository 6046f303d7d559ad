#pragma once
// As anonimizações pedidas na linha de comando (-Anonimizar:TABELA.COLUNA[;...]): cada valor não
// nulo de cada coluna de texto vira um pseudônimo estável, tudo numa transação.
#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

class TnDMSQLDataSet;
class TnDMDBXDataModel;

// A variável de ambiente com a chave dos pseudônimos: com a mesma chave, o mesmo valor dá sempre o
// mesmo pseudônimo (as junções continuam batendo), e sem ela nenhum valor pode ser reconstruído.
extern const char* const kVariavelChaveAnonimizacao; // "EXECOMANDO_CHAVE_ANONIMIZACAO"

// O pseudônimo de um valor: HMAC-SHA256 em hexadecimal, cortado no tamanho da coluna (até 20).
QString Pseudonimo(const QByteArray& chave, const QString& valor, int tamanhoColuna);

// Roda os pedidos da linha de comando, se houver. Uma linha por coluna com a contagem vai para
// `saida`; um pedido inválido, uma tabela ou coluna desconhecida (com a mensagem do Firebird) ou
// qualquer falha vai para `erro`, e então nada muda. Nunca levanta erro: a partida segue.
void ProcessarAnonimizacoesCMD(const std::vector<std::string>& argumentos, TnDMSQLDataSet& dados,
                               const TnDMDBXDataModel& modelo, std::ostream& saida, std::ostream& erro);
