#pragma once

#include <QFont>

namespace ui {

// The font of every control: "Tahoma" 8 pt. The program carries its own
// Tahoma-metric face (Wine's Tahoma, with Cyrillic, 13 px text height at 96 dpi)
// as a resource, so the labels' texts fit on machines without Tahoma. The face is
// registered on the first call, which needs the application object; if it cannot
// be loaded the system's "Tahoma" or its substitute is used, and the window then
// scales itself to that font's text height.
QFont WindowFont();

}  // namespace ui
