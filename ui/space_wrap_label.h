#pragma once

#include <QLabel>
#include <QStringList>

class QFontMetrics;

namespace ui {

// The lines a label that wraps only at spaces shows: words join a line while it
// fits the width; a word wider than the width stands alone on its line, whole,
// and is cut where the label ends. Qt's own word wrap would break such a word
// after its decimal mark ("1." over "235E004").
QStringList LinesBrokenAtSpaces(const QString& text, const QFontMetrics& metrics, int width);

// A fixed-size label whose text wraps at its spaces and nowhere else. The lines
// stand from the top, one text height apart; a line wider than the label starts
// at its left edge so that its beginning shows, and whatever lies beyond the
// label's edges is cut off.
class SpaceWrapLabel : public QLabel {
  Q_OBJECT

 public:
  explicit SpaceWrapLabel(const QString& text, QWidget* parent = nullptr);

  // The lines as drawn, in order from the top (some may lie below the bottom edge).
  QStringList Lines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
