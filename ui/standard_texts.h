#pragma once

class QCoreApplication;

namespace ui {

// Puts Qt's own texts (the text fields' context menu, standard buttons) into
// Russian, whatever the user's language: the windows are Russian throughout.
// The translations are the system's Qt translations (Debian:
// qt6-translations-l10n). Returns false when they cannot be found; those texts
// then stay in English.
bool LoadRussianQtTexts(QCoreApplication& app);

}  // namespace ui
