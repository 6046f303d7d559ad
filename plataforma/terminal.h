#pragma once
// O terminal do console: a senha pedida sem eco, os argumentos do programa em UTF-8 e o Ctrl-C.
#include <string>
#include <vector>

// Pede uma senha no terminal sem eco; sem terminal na entrada devolve texto vazio.
std::string LerSenhaSemEco(const std::string& pergunta);

// Os argumentos do programa em UTF-8 (no Windows, da linha de comando larga).
std::vector<std::string> ArgumentosUtf8(int argc, char** argv);

// Ctrl-C, SIGTERM e SIGHUP (no Windows, os eventos de controle do console) viram um pedido de
// interrupção (PedirInterrupcao) em vez de matar o processo: a ação para a ferramenta e arruma os
// arquivos antes de sair.
void InstalarTratadorInterrupcao();

// A saída de erro vai para um terminal (não para um arquivo ou um canal): só então uma linha de
// progresso reescrita no lugar faz sentido.
bool SaidaDeErroEhTerminal();
// Colunas do terminal da saída de erro; 80 quando o sistema não diz.
int LarguraTerminal();
