#include "ui/Unit4.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include "shell/about_text.h"
#include "shell/density.h"
#include "ui/placement.h"
#include "ui/shell_types.h"
#include "ui/window_font.h"

QPointer<TForm4> Form4;

namespace {

// A dialog-type window with an owner: only that kind gets the owner hint on X11
// (and an owner window on Windows), which keeps it in front of the main window
// and off the taskbar. No minimise or maximise button.
constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

void SetUpTextBox(QTextEdit& box, int text_height) {
  box.setReadOnly(true);
  box.setAcceptRichText(false);
  // Keyboard selection gives a caret that the arrow and page keys move; the
  // box scrolls to follow it, which is how text below the lower edge is read
  // with no scroll bar.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setLineWrapMode(QTextEdit::WidgetWidth);
  box.setWordWrapMode(QTextOption::WordWrap);
  // Tab stays in the box (it inserts nothing, the box being read-only).
  box.setTabChangesFocus(false);
  box.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  box.setPlainText(ui::ToQString(shell::AboutText(u"\n")));
  // Rows exactly one text height apart and a one-pixel margin inside the
  // border: the 51 rows of 13 pixels then fill the box to the last one, as the
  // text was laid out for. Left alone, Qt rounds each row up to whole pixels
  // from the font's fractional ascent and descent (13.3 px becomes 14).
  box.document()->setDocumentMargin(1);
  QTextBlockFormat rows;
  rows.setLineHeight(text_height, QTextBlockFormat::FixedHeight);
  QTextCursor whole_text(box.document());
  whole_text.select(QTextCursor::Document);
  whole_text.mergeBlockFormat(rows);
  box.document()->clearUndoRedoStacks();
}

}  // namespace

TForm4::TForm4(QWidget* owner) : QWidget(owner, kWindowFlags), Memo1(new QTextEdit(this)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(ui::ToQString(shell::kForm4Caption));
  setFont(ui::WindowFont());
  // Sizes follow the font's text height, as in the main window, so that the
  // lines wrap in the same places when the font is substituted.
  const int text_height = fontMetrics().height();
  setFixedSize(ui::ToQSize(shell::ScaleToTextHeight(shell::kForm4ClientSize, text_height)));
  const QRect box = ui::ToQRect(shell::ScaleToTextHeight(shell::kMemo1Rect, text_height));

  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("О программе"));
  SetUpTextBox(*Memo1, text_height);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(box.left(), box.top(), width() - box.right() - 1, height() - box.bottom() - 1);
  layout->addWidget(Memo1);

  // The only control that takes the focus: it has it whenever the window is active.
  Memo1->setFocus();

  // Centred on the work area the first time; afterwards where it was left.
  ui::CentreWhenFirstShown(*this, ui::CentringArea::WorkArea);
}
