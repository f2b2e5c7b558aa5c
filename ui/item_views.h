#pragma once

#include <QItemSelection>
#include <cstddef>
#include <vector>

class QItemSelectionModel;
class QTableView;
class QTextEdit;

// Qt's views set up for long read-only contents, and a table's picks as row numbers.
namespace ui {

// Whole rows, several picked at once with Shift and Ctrl, all of one height
// and never measured one by one: smooth with tens of thousands of rows.
void MakeLongTable(QTableView& table);

// The rows with a picked cell, in order.
std::vector<std::size_t> PickedRows(const QItemSelectionModel& picks);
// Rows, in order, as ranges of whole rows: one selection call picks them all.
QItemSelection RowSelection(const QAbstractItemModel& model, const std::vector<std::size_t>& rows);

// Lines of a source file as they are: read-only, fixed pitch, not wrapped, a
// tab four columns (files indent with tabs, deeply).
void MakeSourceViewer(QTextEdit& text);

}  // namespace ui
