#pragma once

#include <QLayout>
#include <QList>

class QBoxLayout;

namespace ui {

// Controls in a row, in groups that stay on one line (a label and the
// controls it names): a group that does not fit on the line begins the next,
// so a narrow window shows every control whole on more lines. What a line
// leaves goes equally to its groups with a control added with a stretch.
class WrappingRow : public QLayout {
 public:
  WrappingRow() = default;
  ~WrappingRow() override;
  WrappingRow(const WrappingRow&) = delete;
  WrappingRow& operator=(const WrappingRow&) = delete;

  // A new group, last in the row: the widgets added to it go left to right,
  // those with a stretch taking what the line leaves.
  QBoxLayout& AddGroup();

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(groups_.size()); }
  QLayoutItem* itemAt(int index) const override { return groups_.value(index); }
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  // As wide as its widest group, one line high: how many lines it takes is
  // its height for a width.
  QSize minimumSize() const override;
  QSize sizeHint() const override;  // every group on one line
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Where each group goes in a rectangle at (0, 0) of a width.
  QList<QRect> Places(int width) const;
  int Gap() const;

  QList<QLayoutItem*> groups_;
};

}  // namespace ui
