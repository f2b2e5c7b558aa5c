#pragma once

#include <functional>

class QCoreApplication;

namespace ui {

// Whenever the host announces changed settings (a QEvent::LocaleChange sent to
// the application; see ui::platform::ForwardSettingsAnnouncements), the decimal
// mark of number text takes the regional value that read_regional_mark gives
// at that moment. Nothing sets "." back afterwards. The watch lives as long as
// the application.
void WatchSettingsAnnouncements(QCoreApplication& app, std::function<char16_t()> read_regional_mark);

}  // namespace ui
