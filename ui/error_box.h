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

// The caption of the error box: the running program file's name as the shell
// gives it (without directory and extension).
QString ApplicationTitle();

// The shell's text rule for the box, on Qt's strings.
QString ErrorBoxText(const QString& error_message);

// A modal box with the stop icon and one OK button.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& error_message);

// The presenter of the running program: the box above, until the user closes it.
void ShowErrorBox(QWidget* parent, const QString& error_message);

}  // namespace ui
