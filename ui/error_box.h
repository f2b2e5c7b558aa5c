#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace ui {

// Shows the message of an error that ended an event handler. The window owns one;
// tests give it one that records instead of blocking.
using ErrorPresenter = std::function<void(QWidget* parent, const QString& message)>;

// The program file's name without its extension, the caption of the error box.
QString ApplicationTitle();

// The text the box shows: the error's message with a full stop appended when its
// last character sorts after ".", so "Floating point overflow" reads
// "Floating point overflow." and a message ending in "." or ")" stays as it is.
QString ErrorBoxText(const QString& error_message);

// A modal box with the stop icon and one OK button.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& error_message);

// The presenter of the running program: the box above, until the user closes it.
void ShowErrorBox(QWidget* parent, const QString& error_message);

}  // namespace ui
