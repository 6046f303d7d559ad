#pragma once
// O texto UTF-8 do núcleo de e para o QString dos widgets.
#include <QString>

#include <string>

inline QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

inline std::string S(const QString& s)
{
  return s.toStdString();
}

// O núcleo separa linhas com CR LF; os widgets do Qt, com LF.
inline QString TextoDaJanela(const std::string& s)
{
  return Q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
