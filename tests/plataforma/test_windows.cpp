// O registro do Windows: a raiz da instalação nas duas visões.
#include "auxiliares/registro_windows.h"
#include "plataforma/instalacao.h"

#include <gtest/gtest.h>

// The 64-bit registry view wins when its value is non-empty. An empty or absent 64-bit value falls
// back to the 32-bit view. A 64-bit value that is not a string gives an empty result even when the
// 32-bit view has a path.
TEST(Windows, RegistroVisao64GanhaEVazioCaiNa32)
{
  struct
  {
    const char* nome;
    const wchar_t* v64;
    const wchar_t* v32;
    DWORD tipo64;
    std::string esperado;
  } casos[] = {
      {"so_64", L"C:\\Firebird_64\\", L"C:\\Firebird_32\\", REG_SZ, "C:\\Firebird_64\\"},
      {"64_vazio", L"", L"C:\\Firebird 3 \u00e7\\", REG_SZ, "C:\\Firebird 3 \xC3\xA7\\"},
      {"64_ausente", nullptr, L"C:\\Firebird_32", REG_SZ, "C:\\Firebird_32"},
      {"64_numero", L"", L"C:\\Firebird_32", REG_DWORD, ""},
      {"nenhum", nullptr, nullptr, REG_SZ, ""},
  };
  for (const auto& c : casos) {
    // Every case overwrites both views, and a null pointer deletes the value, so no case inherits
    // state from the one before it.
    GravarInstancia(KEY_WOW64_64KEY, c.v64, c.tipo64);
    GravarInstancia(KEY_WOW64_32KEY, c.v32);
    EXPECT_EQ(ObterDiretorioFirebird(), c.esperado) << c.nome;
  }
  // Deleting the key in both views must also give an empty string.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_64KEY, 0);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kChaveInstancias, KEY_WOW64_32KEY, 0);
  EXPECT_EQ(ObterDiretorioFirebird(), "");
}
