/*
 * Shows the preview's rows as a table, coloured by severity, and lets the user change a row's role
 * from a list. The model stores no rows: it asks the preview for each cell. A pick in the list
 * makes the delegate emit commitData, upon which the view calls setModelData, and that calls
 * setData, which changes the preview within a model reset and then emits roleChanged. The place in
 * the list, the edit value and the place in kAnchors are used as one number, so kAnchors must
 * follow the roles' numeric values from 0.
 */
#include "ui/layout_rows_model.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>

#include "presenter/texts.h"

namespace ui {
namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A row with a role must have a rule too, as both are dereferenced; one without a role gets an
// empty cell.
QString RoleCell(const filewin::RowView& row) {
  if (!row.role) return {};
  QString text = Utf8(filewin::AnchorCell(*row.role, *row.rule));
  // A role of the user's, not of the rules.
  if (row.role_given) text += QStringLiteral(" *");
  return text;
}

}  // namespace

// Only a reference is kept, so the preview must outlive the model.
LayoutRowsModel::LayoutRowsModel(filewin::Preview& preview, QObject* parent)
    : QAbstractTableModel(parent), preview_(preview) {}

int LayoutRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(preview_.RowCount());
}

int LayoutRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant LayoutRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The row number is used as it comes, so views must not hold indexes from before a change of the
  // preview: hence the resets around each one.
  const filewin::RowView row = preview_.Row(static_cast<std::size_t>(index.row()));
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case File:
          return Utf8(row.file);
        case Line:
          return row.line == 0 ? QVariant() : QVariant(static_cast<qulonglong>(row.line));
        case Element:
          return Utf8(row.element);
        case Attribute:
          return row.attribute ? Utf8(layout::NameOf(*row.attribute)) : QString();
        case Role:
          return RoleCell(row);
        case Old:
          return Utf8(row.old_text);
        case New:
          return Utf8(row.new_text);
        case Note:
          return Utf8(row.note);
      }
      return {};
    case Qt::EditRole:
      // The number the editor uses to preselect the current role.
      if (index.column() == Role && row.role) return static_cast<int>(*row.role);
      return {};
    case Qt::BackgroundRole:
      if (row.severity == filewin::Severity::Error) return QBrush(QColor(0xf8, 0xc8, 0xc8));
      if (row.severity == filewin::Severity::Warning) return QBrush(QColor(0xff, 0xeb, 0x9c));
      return {};
    case Qt::ForegroundRole:
      // The colours above are light whatever the palette: keep the text dark on them.
      if (row.severity != filewin::Severity::None) return QBrush(Qt::black);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == Line || index.column() == Old || index.column() == New)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
  }
  return {};
}

QVariant LayoutRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // In the order of the Column enum, which indexes it; a new column needs its header at the same
  // place.
  static const QString kHeaders[ColumnCount] = {
      QStringLiteral("Файл"), QStringLiteral("Строка"), QStringLiteral("Элемент"), QStringLiteral("Атрибут"),
      QStringLiteral("Роль"), QStringLiteral("Было"),   QStringLiteral("Стало"),   QStringLiteral("Примечание")};
  return section >= 0 && section < ColumnCount ? kHeaders[section] : QVariant();
}

// Asks the preview for the role each time, so a row can become editable or stop being so after a
// reset.
Qt::ItemFlags LayoutRowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == Role && preview_.Row(static_cast<std::size_t>(index.row())).role)
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool LayoutRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // An invalid index has column -1 and is refused here as well, before its row is used.
  if (role != Qt::EditRole || index.column() != Role || !(flags(index) & Qt::ItemIsEditable)) return false;
  bool ok = false;
  const int chosen = value.toInt(&ok);
  // Checked before it indexes kAnchors: with three roles 0 to 2 pass, while 3, or the -1 of a list
  // with nothing chosen, is refused.
  if (!ok || chosen < 0 || chosen >= static_cast<int>(std::size(filewin::kAnchors))) return false;
  // A full reset, as one role can change other rows and even their number. Both ways out must end
  // it, or the views would stay in the middle of a reset.
  beginResetModel();
  try {
    preview_.SetRole(static_cast<std::size_t>(index.row()), filewin::kAnchors[chosen]);
  } catch (const std::exception&) {
    // Out of memory while adapting the file again: the preview is empty now.
    endResetModel();
    return false;
  }
  endResetModel();
  // Sent after the reset has ended, so that receivers already read the new rows.
  emit roleChanged(index.row());
  return true;
}

QWidget* RoleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& /*index*/) const {
  auto* editor = new QComboBox(parent);
  editor->setObjectName(QStringLiteral("RoleEditor"));
  editor->setAccessibleName(QStringLiteral("Роль элемента"));
  for (layout::Role role : filewin::kAnchors) editor->addItem(Utf8(filewin::RoleText(role)));
  // Unlike currentIndexChanged, activated comes only from the user's picks, so setEditorData can
  // set the list without committing anything. Picking the role already shown commits too.
  connect(editor, &QComboBox::activated, this, &RoleDelegate::Commit);
  return editor;
}

// The model gets new rows for the new role, and the view closes its editors
// with them: there is nothing left to close here.
void RoleDelegate::Commit() { emit commitData(qobject_cast<QWidget*>(sender())); }

// The cast relies on createEditor making nothing but combo boxes.
void RoleDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

// A successful setData resets the model, so the index must not be used after this call.
void RoleDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
}

}  // namespace ui
