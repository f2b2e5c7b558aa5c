#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "presenter/preview.h"

namespace ui {

// The preview's rows as a table: a view over the presenter's rows, one
// model for any number of them. The role column is editable; an edit gives
// the element a role of the user's and the rows are read again.
class LayoutRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { File, Line, Element, Attribute, Role, Old, New, Note, ColumnCount };

  explicit LayoutRowsModel(filewin::Preview& preview, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Around any change of the preview made outside the model.
  void BeginChange() { beginResetModel(); }
  void EndChange() { endResetModel(); }

 signals:
  // The user gave a row a role: the rows and counts are new.
  void roleChanged(int row);

 private:
  filewin::Preview& preview_;
};

// The role cell's editor: a list of the three roles, taken as soon as one is picked.
class RoleDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private slots:
  void Commit();
};

}  // namespace ui
