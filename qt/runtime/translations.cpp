/*
 * Sets the program's default locale to Chinese and installs Qt's own qtbase translations for it.
 */
#include "qt/runtime/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cp {

bool install_chinese_translations() {
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  // Owned by the application object; deleted here at once if loading fails, though the default
  // locale stays Chinese.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(chinese, "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace cp
