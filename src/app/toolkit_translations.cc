/*
 * Loads Qt's base catalog for Russian (Russia) and installs it application-wide, returning whether
 * the file was found and read.
 */
#include "app/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelmar::app {
namespace {

constexpr char kToolkitCatalog[] = "qtbase";

}  // namespace

bool LoadToolkitTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), kToolkitCatalog, "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Deleted at once, so a failed load leaves no translator owned by app.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace zelmar::app
