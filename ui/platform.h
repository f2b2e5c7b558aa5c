#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QWidget;

// What the windows take from the host system, behind these four calls;
// platform_linux.cpp implements them. (The Windows program is a native Win32
// front end of its own and does not use this layer.)
namespace ui {

// Something that hands a web address to a handler for it: the host's
// (platform::OpenWebAddress) in the program, a recorder in tests.
using WebAddressOpener = std::function<void(const QString& address, QWidget* parent)>;

}  // namespace ui

namespace ui::platform {

// Puts the window above all windows that are not themselves topmost, or back
// into the ordinary stack. The native window stays the same one and keeps its
// position and size. A failure is not reported: the caller has nothing to do
// about it.
void KeepOnTop(QWidget& window, bool on);

// Hands a web address to the system's handler for web addresses, with parent
// as the owner window where the host has such a notion. Whether a page opens is
// not reported.
void OpenWebAddress(const QString& address, QWidget* parent);

// The first character of the user's regional decimal separator, read from the
// host at each call; "." when the host gives none or cannot be asked.
char16_t RegionalDecimalMark();

// Turns the host's announcements of changed settings into a QEvent::LocaleChange
// posted to the application. Linux desktops announce nothing, so it adds
// nothing; an event posted to the application is the announcement there.
void ForwardSettingsAnnouncements(QCoreApplication& app);

}  // namespace ui::platform
