#pragma once

// A main window for widget tests: controls found by name, texts read back, and
// an error box that only records what it would show.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <memory>

#include "ui/Unit3.h"
#include "ui/list_field.h"

namespace test {

struct Form3Window {
  Form3Window()
      : form(std::make_unique<TForm3>([this](QWidget*, const QString& message) { errors << message; })) {}

  template <class T = QWidget>
  T* Control(const QString& name) const {
    T* control = form->findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
  }
  ui::ListField* List(const QString& name) const { return Control<ui::ListField>(name); }
  QString Text(const QString& name) const {
    QWidget* w = Control(name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    return {};
  }
  QStringList Texts(const QStringList& names) const {
    QStringList texts;
    for (const QString& name : names) texts << Text(name);
    return texts;
  }

  QStringList errors;
  std::unique_ptr<TForm3> form;
};

inline const QStringList kRatios{"Label13", "Label14", "Label15", "Label17"};
inline const QStringList kLengths{"Edit20", "Edit21", "Edit22", "Edit19"};       // X, Y, X(y), Y(x)
inline const QStringList kCoordinates{"Edit12", "Edit13", "Edit14", "Edit18"};  // X, Y, X(y), Y(x)

// What the user does: select the field's whole text and type over it.
inline void TypeOverAll(ui::ListField* list, const QString& keys) {
  list->lineEdit()->selectAll();
  for (QChar key : keys) QTest::keyClick(list, key.toLatin1());
}

}  // namespace test
