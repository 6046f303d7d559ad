// Só no Windows: a gds32.dll da consulta, copiada da fbclient.dll ao lado do programa quando falta ou
// não serve, e a raiz do registro no caminho do firebird.conf.
#include "auxiliares/arquivos_teste.h"
#include "auxiliares/registro_windows.h"
#include "environment/cliente_firebird.h"
#include "environment/conselheiro.h"
#include "plataforma/biblioteca.h"
#include "plataforma/largo_win.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(ConselheiroWindows, Gds32CopiadaDaFbclientAoLadoDoPrograma)
{
  const std::string pasta = PastaDoPrograma();
  const std::string fbclient = pasta + "fbclient.dll", gds32 = pasta + "gds32.dll";
  // A gds32.dll fica carregada até o fim do processo (como a do conselheiro): a de uma execução
  // anterior sai agora.
  ApagarArquivo(fbclient);
  ApagarArquivo(gds32);
  ASSERT_FALSE(ArquivoExiste(fbclient) || ArquivoExiste(gds32));

  // Sem nenhuma das duas: sobe o erro da primeira carga, e nada é criado.
  try {
    ClienteFirebird::Carregar();
    ADD_FAILURE() << "carregou sem biblioteca";
  } catch (const ErroBiblioteca& e) {
    EXPECT_EQ(e.codigo(), ERROR_MOD_NOT_FOUND);
  }
  EXPECT_FALSE(ArquivoExiste(gds32));

  // Uma gds32.dll que não serve é trocada pela cópia da fbclient.dll, e a carga segue.
  GravarArquivo(gds32, "isto não é uma DLL");
  ASSERT_TRUE(CopiarArquivo(FBCLIENT_TESTE, fbclient, false));
  {
    const auto cliente = ClienteFirebird::Carregar();
    EXPECT_EQ(LerArquivoBinario(gds32), LerArquivoBinario(fbclient));
    try {
      cliente->Consultar("LocalHost/3050:c:\\ntessora\\tessora.fdb", "SYSDBA", "x");
      ADD_FAILURE() << "conectou com o cliente de teste";
    } catch (const ErroFirebird& e) {
      EXPECT_EQ(std::string(e.what()), "cliente de teste: sem servidor");
    }
  }
  // Pela consulta do conselheiro o texto vai para o rótulo da conexão.
  Conselheiro c;
  const ResultadoConsulta r = c.ConsultarServidor({"LocalHost", "3050", "c:\\x.fdb", "SYSDBA", "x"}, true);
  EXPECT_EQ(r.nomeBanco, "LocalHost/3050:c:\\x.fdb");
  EXPECT_FALSE(r.conectou);
  EXPECT_EQ(r.erro, "cliente de teste: sem servidor");
  EXPECT_TRUE(ApagarArquivo(fbclient));
}

TEST(ConselheiroWindows, ArquivoConfPelaRaizDoRegistro)
{
  const struct
  {
    const wchar_t* raiz;
    const char* pasta;
  } casos[] = {
      {L"C:\\Firebird", "C:\\Firebird"},
      {L"C:\\Firebird\\", "C:\\Firebird\\"},
      {L"C:\\\\Firebird\\\\", "C:\\Firebird\\"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pasta);
    GravarInstancia(KEY_WOW64_64KEY, c.raiz);
    const DadosMaquina d = LerDadosMaquina();
    EXPECT_EQ(d.raiz, DeLargo(c.raiz));
    EXPECT_EQ(d.pasta, c.pasta);
    EXPECT_EQ(d.arquivoConf, "C:\\Firebird\\firebird.conf");
  }
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_64KEY, 0);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_32KEY, 0);
  const DadosMaquina sem = LerDadosMaquina();
  EXPECT_EQ(sem.raiz, "");
  EXPECT_EQ(sem.arquivoConf, "");
}
