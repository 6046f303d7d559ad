#pragma once
// Onde ficam os arquivos que, na pasta de compilação, o programa tem "ao lado". Instalado (o
// programa em <prefixo>/bin, com <prefixo>/share/salvabase ao lado) nada se escreve sob o prefixo:
// os dados que ele só lê vêm de share/salvabase, a configuração de /etc/salvabase (de
// <prefixo>/etc/salvabase fora de /usr) e o que ele grava vai para uma pasta do usuário.
#include <string>

// O programa roda de uma instalação, não da pasta de compilação.
bool ProgramaInstalado();
// Leitura (as pastas udf_<plataforma>): share/salvabase/ ou a pasta do programa.
std::string PastaDosDados();
// Configuração (salvabase-padroes.conf, execomando.conf): /etc/salvabase/ ou a pasta do programa.
std::string PastaDaConfiguracao();
// Escrita (o backup e o banco de uma reconstrução remota, a biblioteca cliente alinhada, logs):
// $XDG_DATA_HOME/salvabase/ (~/.local/share/salvabase/; no Windows %LOCALAPPDATA%\salvabase\), criada
// quando falta; ou a pasta do programa.
std::string PastaDeTrabalho();
