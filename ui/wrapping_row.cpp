/*
 * Lays groups of controls out in lines, beginning a new line when the next group's minimum width
 * no longer fits. Places() works out the rectangles, and both heightForWidth() and setGeometry()
 * go by it, so the height reported for a width matches the lines then placed. The layout owns its
 * groups until takeAt() hands them out.
 */
#include "ui/wrapping_row.h"

#include <QBoxLayout>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace ui {

WrappingRow::~WrappingRow() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

QBoxLayout& WrappingRow::AddGroup() {
  auto* group = new QHBoxLayout;
  group->setContentsMargins(0, 0, 0, 0);
  addChildLayout(group);
  groups_.append(group);
  return *group;
}

void WrappingRow::addItem(QLayoutItem* item) {
  groups_.append(item);
  invalidate();
}

// An index out of range gives null, which is what ends the destructor's loop.
QLayoutItem* WrappingRow::takeAt(int index) {
  if (index < 0 || index >= groups_.size()) return nullptr;
  invalidate();
  return groups_.takeAt(index);
}

// Between two groups and between two lines: the spacing set, else the style's between controls.
int WrappingRow::Gap() const {
  if (spacing() >= 0) return spacing();
  const QWidget* widget = parentWidget();
  return widget != nullptr ? widget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, widget) : 6;
}

namespace {

// A group grows with its line when a control of its stretches: a field, not
// a caption or a control of a fixed width.
bool Grows(QLayoutItem* group) {
  const auto* controls = qobject_cast<const QBoxLayout*>(group->layout());
  for (int i = 0; controls != nullptr && i < controls->count(); ++i)
    if (controls->stretch(i) > 0) return true;
  return false;
}

}  // namespace

// Take minimum widths 50, 60 and 80, the last two growing, and a gap of 6. A width of 251 holds
// all three and leaves 49, shared as 24 and 25, so they stand at x 0, 56 and 146. At 200 the third
// begins a second line: 84 is left and it needs 86.
QList<QRect> WrappingRow::Places(int width) const {
  QList<QRect> places;
  int top = 0;
  // A line takes its first group whatever the width, so the loop moves on even when that group is
  // too wide; left is then negative until clamped.
  for (int first = 0, end = 0; first < groups_.size(); first = end, top += Gap()) {
    // The groups that fit on the line, and what they leave.
    int left = width - groups_[first]->minimumSize().width(), growing = 0;
    for (end = first + 1; end < groups_.size() && groups_[end]->minimumSize().width() + Gap() <= left; ++end)
      left -= groups_[end]->minimumSize().width() + Gap();
    for (int i = first; i < end; ++i) growing += Grows(groups_[i]) ? 1 : 0;
    left = std::max(0, left);
    int x = 0, height = 0;
    for (int i = first; i < end; ++i) {
      QLayoutItem* group = groups_[i];
      int wide = group->minimumSize().width();
      if (Grows(group)) {
        // The last that grows takes the pixels an equal share leaves over.
        const int share = left / growing--;
        wide += share;
        left -= share;
      }
      height = std::max(height, group->hasHeightForWidth() ? group->heightForWidth(wide) : group->sizeHint().height());
      places.append(QRect(x, top, wide, 0));
      x += wide + Gap();
    }
    for (int i = first; i < end; ++i) places[i].setHeight(height);
    top += height;
  }
  return places;
}

QSize WrappingRow::minimumSize() const {
  int width = 0, height = 0;
  for (const QLayoutItem* group : groups_) {
    width = std::max(width, group->minimumSize().width());
    height = std::max(height, group->minimumSize().height());
  }
  return QSize(width, height).grownBy(contentsMargins());
}

QSize WrappingRow::sizeHint() const {
  // Starts one gap short, as the loop adds a gap for the first group too.
  int width = groups_.isEmpty() ? 0 : -Gap(), height = 0;
  for (const QLayoutItem* group : groups_) {
    width += group->sizeHint().width() + Gap();
    height = std::max(height, group->sizeHint().height());
  }
  return QSize(width, height).grownBy(contentsMargins());
}

int WrappingRow::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const QList<QRect> places = Places(width - margins.left() - margins.right());
  // bottom() is the last row inside, hence the 1; a line's groups share its height, so the last
  // group is enough.
  return (places.isEmpty() ? 0 : places.back().bottom() + 1) + margins.top() + margins.bottom();
}

void WrappingRow::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inside = rect.marginsRemoved(contentsMargins());
  const QList<QRect> places = Places(inside.width());
  for (int i = 0; i < groups_.size(); ++i) groups_[i]->setGeometry(places[i].translated(inside.topLeft()));
}

}  // namespace ui
