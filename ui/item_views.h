#pragma once

#include <QColor>
#include <QItemSelection>
#include <QString>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class QItemSelectionModel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTextEdit;

// Qt's views set up for long read-only contents, and a table's picks as row numbers.
namespace ui {

// Whole rows, several picked at once with Shift and Ctrl, all of one height
// and never measured one by one: smooth with tens of thousands of rows.
void MakeLongTable(QTableView& table);

// A column whose texts too long for it lose their middle, not their end.
void CutInMiddle(QTableView& table, int column);

// The rows with a picked cell, in order.
std::vector<std::size_t> PickedRows(const QItemSelectionModel& picks);
// Rows, in order, as ranges of whole rows: one selection call picks them all.
QItemSelection RowSelection(const QAbstractItemModel& model, const std::vector<std::size_t>& rows);

// A tree's nodes as a list, each after its parent: the parent's place in
// the list (none at the top), a key that stays while the node is the same
// node, and its text.
struct TreeNode {
  std::optional<std::size_t> parent;
  QString key, text;
};
// Shows the nodes in a model, read-only, each item holding its place in the
// list as Qt::UserRole. The items are made again when the keys change; else only
// their texts are set, so that what the user opened and picked stays so.
// Gives whether they were made again.
bool ShowTree(QStandardItemModel& model, std::vector<QStandardItem*>& items, std::span<const TreeNode> nodes);

// Lines of a source file as they are: read-only, fixed pitch, not wrapped, a
// tab four columns (files indent with tabs, deeply).
void MakeSourceViewer(QTextEdit& text);
// A line of a source file with a piece of it marked, and a number or sign before it.
struct SourceLine {
  QString number, before, marked, after;
  QColor mark;  // drawn with black text on it
};
void ShowSourceLines(QTextEdit& text, std::span<const SourceLine> lines);

}  // namespace ui
