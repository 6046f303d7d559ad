// Uma fbclient.dll de teste para o Windows (o Debian não tem Firebird para Windows): exporta as quatro
// funções que o conselheiro carrega, e a conexão sempre falha com um texto conhecido.
#include <cstdint>
#include <cstring>

#define EXPORTADA extern "C" __declspec(dllexport)

EXPORTADA std::intptr_t __stdcall isc_attach_database(std::intptr_t* status, short, const char*, unsigned*,
                                                      short, const char*)
{
  status[0] = 1;
  status[1] = 335544344; // qualquer código diferente de zero: só este fb_interpret o lê
  status[2] = 0;
  return status[1];
}

EXPORTADA std::intptr_t __stdcall isc_database_info(std::intptr_t* status, unsigned*, short, const char*,
                                                    short, char*)
{
  status[0] = 1;
  status[1] = 0;
  return 0;
}

EXPORTADA std::intptr_t __stdcall isc_detach_database(std::intptr_t* status, unsigned*)
{
  status[0] = 1;
  status[1] = 0;
  return 0;
}

EXPORTADA int __stdcall fb_interpret(char* texto, unsigned tamanho, const std::intptr_t** status)
{
  if ((*status)[1] == 0)
    return 0;
  const char* mensagem = "cliente de teste: sem servidor";
  std::strncpy(texto, mensagem, tamanho);
  *status += 2;
  return static_cast<int>(std::strlen(mensagem));
}
