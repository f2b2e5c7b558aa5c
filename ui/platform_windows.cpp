// Windows: the window stack, the shell and the regional settings through
// SetWindowPos, ShellExecuteW and GetLocaleInfoEx.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00  // Windows 10, the oldest that Qt 6 runs on
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "ui/platform.h"

namespace ui::platform {
namespace {

HWND NativeHandleOf(QWidget& widget) {
  // winId() of a top-level widget is its HWND; asking for it creates the
  // native window if it does not exist yet, which a shown window always has.
  return reinterpret_cast<HWND>(widget.window()->winId());
}

// The settings broadcast (WM_SETTINGCHANGE) and "TaskbarCreated" reach every
// top-level window. Each is passed on as a LocaleChange posted to the
// application; the several copies that arrive (one per window) re-read the
// same value.
class SettingsAnnouncementFilter final : public QAbstractNativeEventFilter {
 public:
  SettingsAnnouncementFilter() : taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {}

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* /*result*/) override {
    if (event_type != "windows_generic_MSG" && event_type != "windows_dispatcher_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    const bool announcement =
        msg->message == WM_SETTINGCHANGE || (taskbar_created_ != 0 && msg->message == taskbar_created_);
    if (announcement) QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
    return false;  // Qt and the windows still see the message
  }

 private:
  const UINT taskbar_created_;
};

}  // namespace

void KeepOnTop(QWidget& window, bool on) {
  // Keep the widget's own flags in step without letting Qt re-create or
  // re-style the window; the stack change itself is the one SetWindowPos call.
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  window.overrideWindowFlags(flags);
  // Position and size are kept (SWP_NOMOVE | SWP_NOSIZE), so the coordinates
  // mean nothing. The result is not examined.
  SetWindowPos(NativeHandleOf(window), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

void OpenWebAddress(const QString& address, QWidget* parent) {
  const HWND owner = parent != nullptr ? NativeHandleOf(*parent) : nullptr;
  // No parameters, no working directory; the result is not examined.
  ShellExecuteW(owner, L"open", reinterpret_cast<const wchar_t*>(address.utf16()), nullptr, nullptr, SW_SHOW);
}

char16_t RegionalDecimalMark() {
  // LOCALE_SDECIMAL holds at most three characters and the terminating zero.
  wchar_t separator[4] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  if (length < 2) return u'.';  // failed, or only the terminating zero
  return static_cast<char16_t>(separator[0]);
}

void ForwardSettingsAnnouncements(QCoreApplication& app) {
  // Lives as long as the process: the application keeps only a pointer, and
  // announcements may arrive until its last event.
  static SettingsAnnouncementFilter filter;
  app.installNativeEventFilter(&filter);
}

}  // namespace ui::platform
