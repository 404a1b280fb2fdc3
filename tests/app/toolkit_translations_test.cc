/*
 * Checks that LoadToolkitTranslations installs Qt's Russian catalog, so that standard dialog
 * buttons read in Russian. It then removes every translator the application owns, so later tests
 * in the same program see untranslated texts.
 */
#include "app/toolkit_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

namespace zelmar::app {
namespace {

TEST(ToolkitTranslationsTest, StandardButtonsSpeakRussian) {
  const QString catalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm";
  // The test is skipped, not failed, where the installed Qt has no Russian catalog to load.
  if (!QFile::exists(catalog)) GTEST_SKIP() << catalog.toStdString() << " is not installed";
  QCoreApplication& app = *QCoreApplication::instance();

  ASSERT_TRUE(LoadToolkitTranslations(app));
  QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  // The texts are read before the translators go. '&' marks a mnemonic and is stripped, so only
  // the words compare.
  const QString cancel = box.button(QDialogButtonBox::Cancel)->text().remove('&');
  const QString close = box.button(QDialogButtonBox::Close)->text().remove('&');

  // The other tests of this program expect the toolkit's own texts.
  for (QTranslator* translator : app.findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  EXPECT_EQ(cancel.toStdString(), "Отмена");
  EXPECT_EQ(close.toStdString(), "Закрыть");
}

}  // namespace
}  // namespace zelmar::app
