#pragma once

#include <array>
#include <string_view>

namespace shell {

// What choosing a menu entry runs; a heading only opens its menu.
enum class MenuCommand { None, Adapt1Click, Exit1Click, N1Click, N2Click, link_clicked };

// One heading of the menu bar (parent empty) or an item under a heading. An
// ampersand in the caption marks the access key: the letter after it.
struct MenuEntryDef {
  std::string_view name;
  std::string_view parent;
  std::u16string_view caption;
  bool checkable;  // shows a check mark, off at start; only its command changes it
  MenuCommand command;
  int key_code;  // a shortcut key with no modifiers that the entry takes, 0 for none
};

inline constexpr std::string_view kMainMenuName = "MainMenu1";

// F1 (key code 112) belongs to the Help heading, which has no command: the key
// is taken and nothing happens. It is not shown in the menu.
inline constexpr int kHelpKeyCode = 112;

// Headings in menu-bar order, each followed by its items in menu order.
inline constexpr std::array<MenuEntryDef, 8> kMainMenu = {{
    {"File1", "", u"&Файл", false, MenuCommand::None, 0},
    {"Adapt1", "File1", u"&Пересчитать файлы разметки…", false, MenuCommand::Adapt1Click, 0},
    {"Exit1", "File1", u"&Выход", false, MenuCommand::Exit1Click, 0},
    {"Window1", "", u"&Окно", false, MenuCommand::None, 0},
    {"N1", "Window1", u"Поверх всех окон", true, MenuCommand::N1Click, 0},
    {"Help1", "", u"&Помощь", false, MenuCommand::None, kHelpKeyCode},
    {"N2", "Help1", u"О программе", false, MenuCommand::N2Click, 0},
    {"N791", "Help1", u"Техподдержка", false, MenuCommand::link_clicked, 0},
}};

// The letter after the ampersand, or 0 for a caption without one.
char16_t AccessKey(std::u16string_view caption);

}  // namespace shell
