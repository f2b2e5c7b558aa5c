#pragma once

#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

// Questions put to the user in the toolkit's own boxes and dialogs, in the
// words a window gives.
namespace ui {

// Yes or no, with a list of details of any length: the first lines are seen
// at once, a long list goes behind "Show Details…". No is the default.
bool AskYesOrNo(QWidget* parent, const QString& title, const QString& question, const QString& yes, const QString& no,
                const QString& details);

struct PathQuestion {
  QString title;
  bool folder = false;  // a folder, else a file
  bool save = false;    // a file to write
  QString filter;       // "Привязки (*.txt)"
};
// A path from a file dialog, none when cancelled.
std::optional<std::filesystem::path> AskForPath(QWidget* parent, const PathQuestion& question,
                                                const std::filesystem::path& start);

}  // namespace ui
