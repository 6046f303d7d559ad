/*
 * Installs Qt's own pt_BR translations from Qt's translation folder; returns false when they
 * cannot be loaded or installed.
 */
#include "comum/janela/traducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CarregarTraducoesQt(QCoreApplication& aplicacao)
{
  // Filho da aplicação: vive enquanto ela viver.
  auto* traducao = new QTranslator(&aplicacao);
  if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Deleted at once so an unused translator does not remain as a child of the application.
    delete traducao;
    return false;
  }
  return QCoreApplication::installTranslator(traducao);
}
