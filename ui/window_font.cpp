/*
 * Builds each QFont from a family name looked up once and kept in a static; a failed registration
 * leaves the family list empty.
 */
#include "ui/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {

QFont WindowFont() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/CoordcalcTahoma.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QStringLiteral("Tahoma") : families.first();
  }();
  return QFont(family, 8);
}

}  // namespace ui
