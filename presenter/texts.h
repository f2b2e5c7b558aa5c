#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <exception>

#include "layout/adapter.h"
#include "layout/result.h"
#include "layout/settings.h"
#include "layout/value_rows.h"

// The window's Russian words for what the engine reports, in UTF-8, shared by
// every front end.
namespace presenter {

// A path as UTF-8, whatever the system's narrow encoding.
std::string TextOf(const std::filesystem::path& path);
std::string GenericTextOf(const std::filesystem::path& path);  // with '/'

// "от левого края", "по центру", …: the anchors' words, in rows that carry
// their role; the window's anchor choice offers them.
struct RoleWords {
  layout::Role value;
  std::string_view words;
};
inline constexpr RoleWords kRoleWords[] = {
    {layout::Role::Left, "от левого края"}, {layout::Role::Centre, "по центру"},
    {layout::Role::Right, "от правого края"}, {layout::Role::Scaled, "масштаб"},
    {layout::Role::Kept, "без изменений"},
};
static_assert(layout::RowsInValueOrder(kRoleWords, layout::Role::Kept));
constexpr std::string_view RoleText(layout::Role role) { return layout::RowOf(kRoleWords, role).words; }
// Why a value has its anchor: "вложенный элемент", "задано вами", …
std::string_view RuleText(layout::Rule rule);
// An anchor with its reason, as a row shows it: "по центру (по положению центра)".
std::string AnchorCell(layout::Role role, layout::Rule rule);

// Why the engine cannot work with the window's settings.
std::string_view SettingsProblemText(layout::SettingsProblem problem);

// Why the engine refuses a file.
std::string ReasonText(const layout::Reason& reason);

// What went wrong in the file system, in Russian for the errors a user
// meets (no such file, no right, disk full, …), else the system's own words.
std::string SystemErrorText(std::error_code error);
// The same for whatever stopped a handler: a file system error by its code.
std::string ErrorText(const std::exception& error);

// Why a value stands out; empty for a plain change.
std::string_view NoteText(layout::Note note);
// The edge a value's element reaches, and the values that reach it:
// «за правым краем холста (1024): x + width = 900 + 200 = 1100».
std::string EdgeText(const layout::EdgeReach& reach);
// «выходит за окно, на котором лежало (w/main/back): x 766…1011, окно
// 375…921», «выходит за панели, на которых лежало (w/left и соседние): …,
// панели …», or «между w/left и этой панелью открылась полоса 264…375».
std::string TearText(const layout::Tear& tear, std::string_view window);

// "1 файл", "3 файла", "25 файлов": a count with the noun in the form Russian
// takes after it. The forms are for one, for two to four, and for five or more.
struct NounForms {
  std::string_view one, few, many;
};
std::string Counted(std::size_t count, const NounForms& forms);

inline constexpr NounForms kFiles{"файл", "файла", "файлов"};
inline constexpr NounForms kChanges{"изменение", "изменения", "изменений"};
inline constexpr NounForms kWarnings{"предупреждение", "предупреждения", "предупреждений"};
inline constexpr NounForms kErrors{"ошибка", "ошибки", "ошибок"};
inline constexpr NounForms kPairs{"пара", "пары", "пар"};

}  // namespace presenter
