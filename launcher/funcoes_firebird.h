#pragma once
// As funções da biblioteca cliente do Firebird que o executor usa, com os tipos do ibase.h; só os .cpp
// que falam com ela incluem este cabeçalho (o ibase.h não vai para quem usa o launcher).
#include <ibase.h>

#include <cstdint>
#include <cstring>

struct FuncoesFirebird
{
  decltype(&isc_attach_database) attach = nullptr;
  decltype(&isc_detach_database) detach = nullptr;
  decltype(&fb_interpret) interpretar = nullptr;
  decltype(&isc_sqlcode) codigoSql = nullptr;
  decltype(&fb_sqlstate) estadoSql = nullptr;
  decltype(&isc_start_transaction) iniciar = nullptr;
  decltype(&isc_commit_transaction) confirmar = nullptr;
  decltype(&isc_commit_retaining) confirmarRetendo = nullptr;
  decltype(&isc_rollback_transaction) desfazer = nullptr;
  decltype(&isc_rollback_retaining) desfazerRetendo = nullptr;
  decltype(&isc_dsql_allocate_statement) alocar = nullptr;
  decltype(&isc_dsql_prepare) preparar = nullptr;
  decltype(&isc_dsql_describe) descrever = nullptr;
  decltype(&isc_dsql_sql_info) infoComando = nullptr;
  decltype(&isc_dsql_execute) executar = nullptr;
  decltype(&isc_dsql_execute2) executar2 = nullptr;
  decltype(&isc_dsql_execute_immediate) executarImediato = nullptr;
  decltype(&isc_dsql_fetch) buscar = nullptr;
  decltype(&isc_dsql_free_statement) liberar = nullptr;
  decltype(&isc_open_blob2) abrirBlob = nullptr;
  decltype(&isc_get_segment) lerSegmento = nullptr;
  decltype(&isc_close_blob) fecharBlob = nullptr;
};

// As alças do Firebird ficam em inteiros nos cabeçalhos públicos.
static_assert(sizeof(FB_API_HANDLE) <= sizeof(std::uintptr_t), "alça maior que um ponteiro");
inline FB_API_HANDLE AlcaFirebird(std::uintptr_t guardada)
{
  FB_API_HANDLE alca{};
  std::memcpy(&alca, &guardada, sizeof alca);
  return alca;
}
inline std::uintptr_t GuardarAlca(FB_API_HANDLE alca)
{
  std::uintptr_t guardada = 0;
  std::memcpy(&guardada, &alca, sizeof alca);
  return guardada;
}
