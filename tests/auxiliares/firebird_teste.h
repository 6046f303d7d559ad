#pragma once
// Bancos de teste reais: os do exemplo (isql-fb, motor embutido), danificados página a página.
#include "auxiliares/arquivos_teste.h"
#include "exemplo/banco_exemplo.h"
#include "plataforma/arquivos.h"

#include <string>

// Cria um banco com a tabela T (ID, NOME) e o número de linhas dado. Levanta erro se falhar.
inline void CriarBancoTeste(const std::string& caminho, int linhas, int tamanhoPagina = 4096)
{
  CriarBancoExemplo(caminho, linhas, tamanhoPagina);
}

// SELECT COUNT(*) FROM T pelo isql-fb; -1 quando a consulta falha.
long ContarLinhas(const std::string& caminho);

// Tamanho de página gravado no cabeçalho do banco.
unsigned TamanhoPagina(const std::string& banco);

// Copia o programa para destino, executável, com a marca de versão da ferramenta real no fim: o
// alinhamento de versões o aceita como se fosse ela.
void CopiarComVersaoDe(const std::string& programa, const std::string& destino, const std::string& real);

// Um servidor Firebird responde em 127.0.0.1:3050 (o comando de testes inicia um).
bool ServidorNoAr();

// Pula o teste, dizendo o porquê, quando falta gfix, gbak ou isql-fb.
#define EXIGIR_FERRAMENTAS_FIREBIRD()                                                                        \
  do {                                                                                                       \
    if (ProcurarNoPath("gfix").empty() || ProcurarNoPath("gbak").empty() ||                                  \
        ProcurarNoPath("isql-fb").empty())                                                                   \
      GTEST_SKIP() << "gfix, gbak ou isql-fb ausentes (pacote firebird3.0-utils)";                           \
  } while (0)
