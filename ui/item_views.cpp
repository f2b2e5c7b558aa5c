/*
 * Sets up Qt's views for long contents and turns what they show or have picked into plain data and
 * back. The table and text functions keep nothing between calls. ShowTree works on a model and an
 * item list that the caller keeps and must pass together each time, since the list points at items
 * the model owns.
 */
#include "ui/item_views.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace ui {
namespace {

class MiddleCut : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Painting and size hints both take their option from here, so no paint code is needed.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
  }
};

}  // namespace

// A view does not own its delegate; having the table as parent gets it deleted.
void CutInMiddle(QTableView& table, int column) { table.setItemDelegateForColumn(column, new MiddleCut(&table)); }

void MakeLongTable(QTableView& table) {
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setSelectionMode(QAbstractItemView::ExtendedSelection);
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setWordWrap(false);
  table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The height comes from the table's font at this call: a 15-pixel font gives rows of 21.
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
  table.verticalHeader()->hide();
  table.horizontalHeader()->setStretchLastSection(true);
}

std::vector<std::size_t> PickedRows(const QItemSelectionModel& picks) {
  std::vector<std::size_t> rows;
  for (const QItemSelectionRange& range : picks.selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(static_cast<std::size_t>(row));
  // Ranges come in no set order and can share rows through different columns: 4-5 and 2-4 give 4,
  // 5, 2, 3, 4, which ends as 2, 3, 4, 5.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QItemSelection RowSelection(const QAbstractItemModel& model, const std::vector<std::size_t>& rows) {
  QItemSelection selection;
  for (std::size_t begin = 0, end = 0; begin < rows.size(); begin = end) {
    // Extends the run while numbers follow on: 2, 3, 4, 7 becomes the ranges 2-4 and 7-7.
    for (end = begin + 1; end < rows.size() && rows[end] == rows[end - 1] + 1;) ++end;
    selection.select(model.index(static_cast<int>(rows[begin]), 0),
                     model.index(static_cast<int>(rows[end - 1]), model.columnCount() - 1));
  }
  return selection;
}

bool ShowTree(QStandardItemModel& model, std::vector<QStandardItem*>& items, std::span<const TreeNode> nodes) {
  constexpr int kKey = Qt::UserRole + 1;
  const bool same =
      std::equal(nodes.begin(), nodes.end(), items.begin(), items.end(),
                 [](const TreeNode& node, const QStandardItem* item) { return item->data(kKey) == node.key; });
  if (!same) {
    // Clearing the model deletes its items, so the list of pointers must be emptied with it.
    model.clear();
    items.clear();
    for (const TreeNode& node : nodes) {
      auto* item = new QStandardItem;
      item->setEditable(false);
      // The size before the push is this node's own place, and a parent, coming earlier, is
      // already in the list.
      item->setData(static_cast<qulonglong>(items.size()), Qt::UserRole);
      item->setData(node.key, kKey);
      (node.parent ? items[*node.parent] : model.invisibleRootItem())->appendRow(item);
      items.push_back(item);
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) items[i]->setText(nodes[i].text);
  return !same;
}

void MakeSourceViewer(QTextEdit& text) {
  text.setReadOnly(true);
  text.setAcceptDrops(false);
  text.setLineWrapMode(QTextEdit::NoWrap);
  text.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Measured after the font is set, as the width of a space depends on it.
  text.setTabStopDistance(text.fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
}

void ShowSourceLines(QTextEdit& text, std::span<const SourceLine> lines) {
  QString html = QStringLiteral("<pre>");
  for (const SourceLine& line : lines) {
    html += QStringLiteral("%1  ").arg(line.number, 6).toHtmlEscaped() + line.before.toHtmlEscaped();
    // Both places are filled in one pass, so a %1 within the marked text stays text.
    if (!line.marked.isEmpty())
      html += QStringLiteral("<span style=\"background-color:%1; color:#000000\"><b>%2</b></span>")
                  .arg(line.mark.name(), line.marked.toHtmlEscaped());
    html += line.after.toHtmlEscaped() + QLatin1Char('\n');
  }
  text.setHtml(html + QStringLiteral("</pre>"));
}

}  // namespace ui
