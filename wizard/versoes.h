#pragma once
// Alinhamento das versões do gfix e da biblioteca cliente com a do gbak, por cópias versionadas
// (nome_V.ext) guardadas ao lado de cada arquivo.
#include <functional>
#include <string>

// A cópia versionada de N mais próxima da versão V: um nome exato de prefixo mais longo vence
// qualquer curinga; entre os curingas, o último em ordem de texto. Vazio quando nada serve.
std::string ProcurarArqVerAproximada(const std::string& versao, const std::string& nome);

// Põe S no lugar de T, guardando antes T como T_V.ext (V a versão de T). Um T que não pode ser
// sobrescrito é afastado para T_V.ext, T_V-1.ext... Levanta erro quando S não existe; uma cópia
// final que falha é dita por mostrarMensagem, e o alinhamento segue.
void RenomearArqVerAproximada(const std::string& alvo, const std::string& origem,
                              const std::function<void(const std::string&)>& mostrarMensagem);

// Versões iguais, sem diferenciar maiúsculas.
bool VersoesIguais(const std::string& a, const std::string& b);
