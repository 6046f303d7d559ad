#pragma once
// O que o executor precisa para falar com o Firebird: o driver QIBASE do Qt e a biblioteca cliente.
#include <QString>

class ClienteDoExecutor;

extern const char* const kDriverFirebird; // "QIBASE"

// O que falta, linha a linha, com o pacote que o instala; vazio quando nada falta.
QString FaltasParaOFirebird(const QString& driver, const ClienteDoExecutor& cliente);
