#pragma once
// A execução automática de um script (execomando -Automatico -Script:arquivo.sql): cada comando na
// ordem, cada resultado na saída (linhas tabuladas e contagens), e no fim a transação confirmada quando
// tudo deu certo, desfeita quando um comando falhou.
#include "launcher/sessao_sql.h"

#include <ostream>
#include <string_view>

extern const char* const kChaveScript; // "Script"

constexpr int kSaidaScriptAplicado = 0;
constexpr int kSaidaErroSql = 1;

// Roda o script na sessão. `saida`: o cabeçalho e as linhas de cada consulta, separadas por tabulação
// (NULL é \N; "\", tabulação e quebras escapadas), e uma contagem por comando. `erro`: o resumo, ou o
// número, a linha e a mensagem do comando que falhou. Devolve 0 (confirmado) ou 1 (desfeito).
int ExecutarScript(SessaoSql& sessao, std::string_view script, std::ostream& saida, std::ostream& erro);
