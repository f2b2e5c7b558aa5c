#pragma once

#include <filesystem>
#include <functional>

class QWidget;

namespace ui {

// Takes files and folders dropped on a widget (not on its children that take
// drops of their own): `dropped` gets the first local one.
void TakeFileDrops(QWidget& widget, std::function<void(const std::filesystem::path&)> dropped);

}  // namespace ui
