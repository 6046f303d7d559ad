/* A consulta ao servidor como um programa C mínimo a faria, ligado à libfbclient: conecta, lê o
 * tamanho de página, as conexões e a versão, e desconecta, N vezes. A medida de comparação do
 * bench_consulta. Uso: consulta_c N BANCO (a senha do SYSDBA em ISC_PASSWORD). */
#include <ibase.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
  if (argc < 3)
    return 2;
  const int n = atoi(argv[1]);
  const char* banco = argv[2];
  const char* senha = getenv("ISC_PASSWORD");
  if (!senha)
    return 2;
  char dpb[600];
  int t = 0;
  dpb[t++] = isc_dpb_version1;
  dpb[t++] = isc_dpb_user_name;
  dpb[t++] = 6;
  memcpy(dpb + t, "SYSDBA", 6);
  t += 6;
  dpb[t++] = isc_dpb_password;
  dpb[t++] = (char)strlen(senha);
  memcpy(dpb + t, senha, strlen(senha));
  t += (int)strlen(senha);
  dpb[t++] = isc_dpb_connect_timeout;
  dpb[t++] = 4;
  dpb[t++] = 10;
  dpb[t++] = 0;
  dpb[t++] = 0;
  dpb[t++] = 0;
  dpb[t++] = isc_dpb_utf8_filename;
  dpb[t++] = 0;
  static const char itens[] = {isc_info_user_names, isc_info_page_size, isc_info_version};
  for (int i = 0; i < n; ++i) {
    ISC_STATUS_ARRAY status;
    isc_db_handle alca = 0;
    char resposta[4096];
    if (isc_attach_database(status, 0, banco, &alca, (short)t, dpb) ||
        isc_database_info(status, &alca, sizeof itens, itens, sizeof resposta, resposta) ||
        isc_detach_database(status, &alca)) {
      isc_print_status(status);
      return 1;
    }
  }
  return 0;
}
