#include "ui/standard_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool LoadRussianQtTexts(QCoreApplication& app) {
  // By name, not by the user's locale: the program is Russian for everyone.
  auto* qt_texts = new QTranslator(&app);
  if (!qt_texts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt_texts;
    return false;
  }
  return QCoreApplication::installTranslator(qt_texts);
}

}  // namespace ui
