/*
 * Text helpers for POSIX. Uppercasing uses towupper_l with a cached UTF-8 LC_CTYPE locale, and
 * local bytes are decoded as UTF-8 or else Latin-1. Case-insensitive comparison compares
 * uppercased code points, and the times come from localtime_r.
 */
#include "plataforma/texto.h"

#include "plataforma/utf.h"

#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

namespace {

// O locale do usuário quando é UTF-8; senão C.UTF-8, para que as maiúsculas não fiquem só no ASCII.
locale_t LocaleMaiusculas()
{
  // Built on the first call and kept for the life of the process. It stays null when neither
  // locale can be created.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (l != static_cast<locale_t>(0)) {
      const char* cs = nl_langinfo_l(CODESET, l);
      if (cs != nullptr && std::strcmp(cs, "UTF-8") == 0)
        return l;
      freelocale(l);
    }
    l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

} // namespace

std::u32string MaiusculasLocal(std::u32string texto)
{
  const locale_t loc = LocaleMaiusculas();
  for (char32_t& c : texto) {
    // ASCII is uppercased by hand, so a-z still work without a locale. Other code points are left
    // unchanged when loc is null.
    if (c < 0x80) {
      if (c >= U'a' && c <= U'z')
        c -= 32;
    } else if (loc != static_cast<locale_t>(0)) {
      c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), loc));
    }
  }
  return texto;
}

std::string DecodificarTextoLocal(const std::string& bytes)
{
  return DecodificarUtf8OuLatin1(bytes);
}

int CompararSemCaixa(const std::string& a, const std::string& b)
{
  // Compares code points after uppercasing; for example, "abc" against "ABD" is negative because C
  // < D.
  return MaiusculasLocal(Utf8ParaU32(a)).compare(MaiusculasLocal(Utf8ParaU32(b)));
}

std::string DataHoraLocal()
{
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&agora, &local);
  char buf[128];
  // %x e %X seguem o LC_TIME do usuário, como a data curta e a hora longa.
  const std::size_t n = std::strftime(buf, sizeof buf, "%x %X", &local);
  return DecodificarTextoLocal(std::string(buf, n));
}

HoraLocal HoraLocalAgora()
{
  struct timespec agora
  {};
  ::clock_gettime(CLOCK_REALTIME, &agora);
  std::tm local{};
  ::localtime_r(&agora.tv_sec, &local);
  // Dividing by 1000000 truncates to whole milliseconds, so 999999999 ns gives 999.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(agora.tv_nsec / 1000000)};
}
