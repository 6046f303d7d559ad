#pragma once
#include <string>

// Pasta raiz do servidor Firebird instalado, como registrada, ou texto vazio. Nunca levanta erro.
std::string ObterDiretorioFirebird();

// O nome da biblioteca cliente do Firebird nesta plataforma ("fbclient.dll" no Windows).
extern const char* const kBibliotecaCliente;
// O nome com que o conselheiro carrega a biblioteca cliente para consultar o servidor: "gds32.dll" no
// Windows (o nome antigo, que a pasta do programa pode ter), a própria biblioteca cliente nos outros.
extern const char* const kBibliotecaConsulta;
// O arquivo de banco que o conselheiro sugere para a consulta ao servidor.
extern const char* const kBancoConsultaPadrao;

// Windows de 64 bits (IsWow64Process; um programa de 64 bits só roda nele). Fora do Windows, falso.
bool EhWindows64();
// A plataforma das bibliotecas UDF que servem ao servidor instalado em raiz: "win64"/"win32" no
// Windows, "linux64"/"linux32" no Linux.
std::string PlataformaUDFDoSistema(const std::string& raiz);
// O nome da pasta de UDFs do servidor sob a raiz ("udf"; no Linux, "UDF" quando existe).
std::string NomePastaUDFServidor(const std::string& raiz);
