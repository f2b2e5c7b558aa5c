#include "ui/list_field.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/text_case.h"
#include "shell/completion.h"
#include "ui/shell_types.h"

namespace ui {

namespace {

std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::size_t ToSize(qsizetype position) { return static_cast<std::size_t>(position); }

// A character the user typed, as opposed to an editing or control key: Ctrl+V
// and the like carry control characters, Backspace, Tab, Escape and Enter too.
bool IsTypedCharacter(const QString& text) {
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return c.isPrint() || c.isSurrogate();
  });
}

// Text, caret and selection of a line edit, to put back after QComboBox
// rewrites the text on a change of its current entry.
struct EditState {
  explicit EditState(const QLineEdit& edit)
      : text(edit.text()),
        cursor(edit.cursorPosition()),
        selection_start(edit.selectionStart()),
        selection_length(static_cast<int>(edit.selectedText().size())) {}

  void RestoreTo(QLineEdit& edit) const {
    if (edit.text() != text) edit.setText(text);
    if (selection_start >= 0 && selection_length > 0) {
      // setSelection leaves the caret at the far end from start, so give the
      // caret's end last.
      if (cursor == selection_start)
        edit.setSelection(selection_start + selection_length, -selection_length);
      else
        edit.setSelection(selection_start, selection_length);
    } else {
      edit.setCursorPosition(cursor);
    }
  }

  QString text;
  int cursor;
  int selection_start;
  int selection_length;
};

}  // namespace

// The drop-down of a list without entries: an empty box where the list would be.
// A click on the field's arrow while it is open only closes it, as with a list.
class EmptyDropDown : public QFrame {
 public:
  explicit EmptyDropDown(QComboBox& field) : QFrame(&field, Qt::Popup), field_(field) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
  }

  void ShowUnderField() {
    // As high as one entry would be.
    const int height = field_.fontMetrics().height() + 2 * frameWidth() + 2;
    setGeometry(QRect(field_.mapToGlobal(QPoint(0, field_.height())), QSize(field_.width(), height)));
    show();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint on_field = field_.mapFromGlobal(event->globalPosition().toPoint());
    setAttribute(Qt::WA_NoMouseReplay, field_.rect().contains(on_field));
    QFrame::mousePressEvent(event);
  }

 private:
  QComboBox& field_;
};

ListField::ListField(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(8);
  setFocusPolicy(Qt::ClickFocus);
  lineEdit()->setFocusPolicy(Qt::ClickFocus);
  // On focus-out QComboBox would make an entry equal to the text (letter case
  // ignored) current, rewrite the text's case and report a pick: a change the
  // user did not make.
  disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
  connect(lineEdit(), &QLineEdit::textEdited, this, &ListField::OnTextEdited);
  connect(this, &QComboBox::activated, this, &ListField::textChangedByUser);
}

void ListField::AppendChoice(const QString& text) {
  const EditState state(*lineEdit());
  const int current = currentIndex();
  const QSignalBlocker blocker(this);
  addItem(text);
  // Adding the first entry makes it current and copies it into the text.
  if (currentIndex() != current) setCurrentIndex(current);
  state.RestoreTo(*lineEdit());
}

std::optional<int> ListField::FindChoice(const QString& text) const {
  QStringList entries;
  for (int i = 0; i < count(); ++i) entries.append(itemText(i));
  const auto found = core::FindEqualIgnoringCase(entries | std::views::transform(View), View(text));
  if (!found) return std::nullopt;
  return static_cast<int>(*found);
}

void ListField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // QComboBox would pick a matching entry (rewriting letter case) on Enter;
      // here Enter does nothing and adds nothing.
      event->ignore();
      return;
    default:
      break;
  }
  if (IsTypedCharacter(event->text()) && !lineEdit()->isReadOnly() && CompleteTyped(event->text())) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

bool ListField::CompleteTyped(const QString& typed) {
  QLineEdit& edit = *lineEdit();
  const shell::EditState before = edit.hasSelectedText()
                                      ? shell::EditState{ToU16(edit.text()), ToSize(edit.selectionStart()),
                                                         ToSize(edit.selectedText().size())}
                                      : shell::EditState{ToU16(edit.text()), ToSize(edit.cursorPosition()), 0};
  std::vector<std::u16string> choices;
  choices.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) choices.push_back(ToU16(itemText(i)));
  const std::optional<std::size_t> current =
      currentIndex() < 0 ? std::nullopt : std::optional<std::size_t>(currentIndex());
  // The limit is the line edit's own; an entry is entered as usual by the edit.
  const shell::TypedCharacter result = shell::TypeCharacters(before, current, ToU16(typed), choices, 0);
  if (!result.completed) return false;
  {
    const QSignalBlocker blocker(this);
    setCurrentIndex(static_cast<int>(*result.current));
    edit.setText(ToQString(result.edit.text));
    edit.setSelection(static_cast<int>(result.edit.selection_start), static_cast<int>(result.edit.selection_length));
  }
  // A text that changes under an unchanged current entry is a change as well:
  // otherwise the results could stay computed from the text before.
  if (result.changed) emit textChangedByUser();
  return true;
}

void ListField::SetCurrentChoiceKeepingText(int index) {
  if (currentIndex() == index) return;
  const EditState state(*lineEdit());
  {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
  }
  state.RestoreTo(*lineEdit());
}

void ListField::OnTextEdited() {
  SetCurrentChoiceKeepingText(-1);
  emit textChangedByUser();
}

void ListField::showPopup() {
  if (count() > 0) {
    QComboBox::showPopup();
    HighlightEntryOfText();
    return;
  }
  if (empty_drop_down_ == nullptr) empty_drop_down_ = new EmptyDropDown(*this);
  empty_drop_down_->ShowUnderField();
}

// QComboBox highlights its current entry, and the first one when there is
// none; the field's text may equal an entry that is not current (typed, pasted
// or set at start-up). The highlight alone moves: text and current entry stay.
void ListField::HighlightEntryOfText() {
  QItemSelectionModel& highlight = *view()->selectionModel();
  const std::optional<int> entry = FindChoice(currentText());
  if (!entry) {
    highlight.clear();
    return;
  }
  const QModelIndex index = model()->index(*entry, modelColumn(), rootModelIndex());
  highlight.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  view()->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void ListField::hidePopup() {
  if (empty_drop_down_ != nullptr) empty_drop_down_->hide();
  QComboBox::hidePopup();
}

}  // namespace ui
