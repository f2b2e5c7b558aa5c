/*
 * Puts modal questions to the user through Qt's own boxes and blocks until they are answered;
 * backing out comes back as false or as no path.
 */
#include "ui/asking.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

bool AskYesOrNo(QWidget* parent, const QString& title, const QString& question, const QString& yes, const QString& no,
                const QString& details) {
  QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
  QPushButton* yes_button = box.addButton(yes, QMessageBox::AcceptRole);
  // The only reject-role button is also what Escape and closing the box choose, so both count as
  // no.
  box.setDefaultButton(box.addButton(no, QMessageBox::RejectRole));
  const QStringList lines = details.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  constexpr int kShownLines = 15;
  // With 20 non-empty lines the box shows 15 and an ellipsis, and the full text goes behind the
  // details button; with 15 it shows them all.
  box.setInformativeText(lines.mid(0, kShownLines).join(QLatin1Char('\n')) +
                         (lines.size() > kShownLines ? QStringLiteral("\n…") : QString()));
  if (lines.size() > kShownLines) box.setDetailedText(details);
  box.exec();
  return box.clickedButton() == yes_button;
}

std::optional<std::filesystem::path> AskForPath(QWidget* parent, const PathQuestion& question,
                                                const std::filesystem::path& start) {
  const QString from = QString::fromStdU16String(start.u16string());
  // A folder question wins over save and makes no use of the filter.
  const QString chosen = question.folder ? QFileDialog::getExistingDirectory(parent, question.title, from)
                         : question.save ? QFileDialog::getSaveFileName(parent, question.title, from, question.filter)
                                         : QFileDialog::getOpenFileName(parent, question.title, from, question.filter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdU16String());
}

}  // namespace ui
