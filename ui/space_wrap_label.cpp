#include "ui/space_wrap_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace ui {

QStringList LinesBrokenAtSpaces(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  bool at_line_start = true;
  // Splitting at every single space keeps runs of spaces as empty words. The
  // spaces at a break belong to neither line.
  for (const QString& word : text.split(QLatin1Char(' '))) {
    if (at_line_start) {
      if (word.isEmpty() && !lines.isEmpty()) continue;
      line = word;
      at_line_start = false;
      continue;
    }
    const QString longer = line + QLatin1Char(' ') + word;
    if (metrics.horizontalAdvance(longer) <= width) {
      line = longer;
    } else {
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      lines << line;
      line = word;
      at_line_start = word.isEmpty();
    }
  }
  lines << line;
  return lines;
}

SpaceWrapLabel::SpaceWrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The wrapping is done here; Qt's would also break inside words.
  setWordWrap(false);
}

QStringList SpaceWrapLabel::Lines() const { return LinesBrokenAtSpaces(text(), fontMetrics(), contentsRect().width()); }

void SpaceWrapLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QFontMetrics metrics = fontMetrics();
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  int top = area.top();
  for (const QString& line : Lines()) {
    if (top > area.bottom()) break;
    const bool fits = metrics.horizontalAdvance(line) <= area.width();
    const QRect row(area.left(), top, area.width(), metrics.height());
    style()->drawItemText(&painter, row, (fits ? horizontal : Qt::AlignLeft) | Qt::AlignTop, palette(), isEnabled(),
                          line, foregroundRole());
    top += metrics.height();
  }
}

}  // namespace ui
