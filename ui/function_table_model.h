#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <utility>

namespace ui {

// A table whose rows are held elsewhere and read cell by cell through a
// function: one model for any number of rows, nothing copied. Its owner
// resets it whenever the rows it reads are new.
class FunctionTableModel : public QAbstractTableModel {
 public:
  using RowCount = std::function<int()>;
  using Cell = std::function<QVariant(int row, int column, Qt::ItemDataRole role)>;

  FunctionTableModel(QStringList headers, RowCount rows, Cell cell, QObject* parent)
      : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(std::move(rows)), cell_(std::move(cell)) {}

  void Reset() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_(); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    return index.isValid() ? cell_(index.row(), index.column(), static_cast<Qt::ItemDataRole>(role)) : QVariant();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return headers_.value(section);
  }

 private:
  QStringList headers_;
  RowCount rows_;
  Cell cell_;
};

}  // namespace ui
