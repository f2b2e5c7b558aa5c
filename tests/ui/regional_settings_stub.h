#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "ui/settings_watch.h"

// The program installs one settings watch for its whole run; the tests do the
// same, once per process, with a regional separator they control.
namespace test {

inline char16_t regional_mark = u',';
inline int regional_reads = 0;

inline void EnsureSettingsWatch() {
  static const bool installed = [] {
    ui::WatchSettingsAnnouncements(*QCoreApplication::instance(), [] {
      ++regional_reads;
      return regional_mark;
    });
    return true;
  }();
  (void)installed;
}

// What the host does when the user changes the regional settings.
inline void AnnounceSettingsChange() {
  QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
  QCoreApplication::processEvents();
}

}  // namespace test
