#include "ui/item_views.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace ui {

void MakeLongTable(QTableView& table) {
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setSelectionMode(QAbstractItemView::ExtendedSelection);
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setWordWrap(false);
  table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
  table.verticalHeader()->hide();
  table.horizontalHeader()->setStretchLastSection(true);
}

std::vector<std::size_t> PickedRows(const QItemSelectionModel& picks) {
  std::vector<std::size_t> rows;
  for (const QItemSelectionRange& range : picks.selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(static_cast<std::size_t>(row));
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QItemSelection RowSelection(const QAbstractItemModel& model, const std::vector<std::size_t>& rows) {
  QItemSelection selection;
  for (std::size_t begin = 0, end = 0; begin < rows.size(); begin = end) {
    for (end = begin + 1; end < rows.size() && rows[end] == rows[end - 1] + 1;) ++end;
    selection.select(model.index(static_cast<int>(rows[begin]), 0),
                     model.index(static_cast<int>(rows[end - 1]), model.columnCount() - 1));
  }
  return selection;
}

void MakeSourceViewer(QTextEdit& text) {
  text.setReadOnly(true);
  text.setAcceptDrops(false);
  text.setLineWrapMode(QTextEdit::NoWrap);
  text.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text.setTabStopDistance(text.fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
}

}  // namespace ui
