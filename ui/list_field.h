#pragma once

#include <QComboBox>
#include <optional>

namespace ui {

class EmptyDropDown;

// An editable, unsorted drop-down list that completes typed text from its own
// entries. Qt's built-in completion inserts at the caret, completes from the whole
// new text and reports changes differently, so it is switched off and the
// shell's completion rule applies:
//   - a typed character that completes from an entry is done by the rule;
//     otherwise the character is entered as usual by the line edit;
//   - every other edit by the user (Backspace, Delete, cut, paste, undo) leaves
//     the list without a current entry.
// textChangedByUser() is emitted once per user change of the text, after the
// field shows it; the program's own changes (AppendChoice) emit nothing.
class ListField : public QComboBox {
  Q_OBJECT

 public:
  explicit ListField(QWidget* parent = nullptr);

  // The text becomes the last entry; the field's own text and selection stay.
  void AppendChoice(const QString& text);
  // The first entry equal to the whole text, letter case ignored.
  std::optional<int> FindChoice(const QString& text) const;

  // Opens the list under the field with the entry equal to the text, if any,
  // highlighted and in view; a list without entries opens empty.
  void showPopup() override;
  void hidePopup() override;

 signals:
  void textChangedByUser();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool CompleteTyped(const QString& typed);
  void SetCurrentChoiceKeepingText(int index);
  void OnTextEdited();
  void HighlightEntryOfText();

  // What opens in place of the list while it has no entries (QComboBox opens
  // nothing then); made on first use.
  EmptyDropDown* empty_drop_down_ = nullptr;
};

}  // namespace ui
