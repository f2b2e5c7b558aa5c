/*
 * Draws a label's text in lines broken by the shared shell's rule, with the widths measured in the
 * label's own font. Lines() works them out afresh from the current text, font and contents width,
 * and each paint calls it, so no stored layout can go stale.
 */
#include "ui/space_wrap_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include "shell/line_breaking.h"
#include "ui/shell_types.h"

namespace ui {

SpaceWrapLabel::SpaceWrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The wrapping is done here; Qt's would also break inside words.
  setWordWrap(false);
}

QStringList SpaceWrapLabel::Lines() const {
  const QFontMetrics metrics = fontMetrics();
  const auto width_of = [&metrics](std::u16string_view line) {
    return metrics.horizontalAdvance(ui::ToQString(line));
  };
  QStringList lines;
  for (const std::u16string& line : shell::LinesBrokenAtSpaces(ui::ToU16(text()), width_of, contentsRect().width()))
    lines << ui::ToQString(line);
  return lines;
}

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
