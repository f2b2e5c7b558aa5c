/*
 * Builds the modal error box from the shell's text rules, converting Qt strings to UTF-16 and back
 * around each call.
 */
#include "ui/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "shell/error_box.h"
#include "ui/shell_types.h"

namespace ui {

QString ApplicationTitle() {
  return ToQString(shell::ApplicationTitle(ToU16(QCoreApplication::applicationFilePath())));
}

QString ErrorBoxText(const QString& error_message) {
  return ToQString(shell::ErrorBoxText(ToU16(error_message)));
}

// The caller owns the box even though it has a parent, so the box must be destroyed before that
// parent is.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& error_message) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(),
                                           ErrorBoxText(error_message), QMessageBox::Ok, parent);
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

void ShowErrorBox(QWidget* parent, const QString& error_message) {
  // The temporary box lives until exec returns.
  MakeErrorBox(parent, error_message)->exec();
}

}  // namespace ui
