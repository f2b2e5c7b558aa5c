#pragma once

#include <QLabel>
#include <QStringList>

namespace ui {

// A fixed-size label whose text wraps at its spaces and nowhere else (Qt's own
// word wrap would break "1.235E004" after its decimal mark). The lines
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
