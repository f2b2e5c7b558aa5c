#include "ui/error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace ui {

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString ErrorBoxText(const QString& error_message) {
  if (!error_message.isEmpty() && error_message.back() > QChar(u'.')) return error_message + u'.';
  return error_message;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const QString& error_message) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(),
                                           ErrorBoxText(error_message), QMessageBox::Ok, parent);
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

void ShowErrorBox(QWidget* parent, const QString& error_message) {
  MakeErrorBox(parent, error_message)->exec();
}

}  // namespace ui
