/*
 * Holds the window's contents as constant tables and turns a result row into cell text and
 * colours. Controls and columns are stored in the order of their enums, which compile-time checks
 * enforce, so an id serves directly as an index. A control's row points to its list of choices,
 * and each choice carries a typed value: ChoiceIndex goes from value to position, and the header's
 * ChosenValue goes back. For a result row, CellText supplies the words for each column, while
 * ToneOf and BackgroundOf in turn supply the colour behind them.
 */
#include "presenter/window_description.h"

#include "layout/value_rows.h"
#include "presenter/texts.h"

namespace presenter {
namespace {

// The choice arrays are namespace constants because the controls keep only spans over them. Each
// value here is a Question, so a picked item leads straight to its row in kQuestions. The '&'
// letters belong to the menu and do not compete with those of the window.
constexpr Choice kBrowseChoices[] = {{"&Папка…", Question::SourceFolder}, {"&Файл…", Question::SourceFile}};
constexpr Choice kKindChoices[] = {
    {"X Y", layout::Kind::XY}, {"X(y)", layout::Kind::XofY}, {"Y(x)", layout::Kind::YofX}};
// The screens a modder makes files for. The engines load one NAME_16.xml on
// 16:10 and on 16:9 alike; the game's makers made theirs for 5:3, between
// the two, so that it suits both.
constexpr Choice kScreenChoices[] = {
    {"16:9 — 1920 × 1080", NamedScreen{1920, 1080}},
    {"16:10 — 1920 × 1200", NamedScreen{1920, 1200}},
    {"16:10 и 16:9 — как в игре: 1280 × 768", NamedScreen{1280, 768}},
    {"21:9 — 2560 × 1080", NamedScreen{2560, 1080}},
    {"32:9 — 5120 × 1440", NamedScreen{5120, 1440}},
};
// An item's position in such an array is the index the front end reports, and the first item is
// also what ChoiceIndex falls back to for an unlisted value. Reordering items changes that
// fallback.
constexpr Choice kEngineChoices[] = {
    {"игры (оригинальный)", layout::Engine::Stock}, {"OpenXRay", layout::Engine::OpenXRay},
    {"IX-Ray", layout::Engine::IXRay},              {"OGSR", layout::Engine::OGSR},
    {"Anomaly", layout::Engine::Anomaly},
};
constexpr Choice kFilterChoices[] = {
    {"все", Filter::All}, {"только предупреждения", Filter::Warnings}, {"только ошибки", Filter::Errors}};
// The words come from RoleText, so this list and the Anchor column cannot drift apart. The last
// item holds InferredAnchor and not a Role: asking ChosenValue for a Role at index 5 gives
// nothing, which tells "give back to the rules" from a real anchor.
constexpr Choice kAnchorChoices[] = {
    {RoleText(layout::Role::Left), layout::Role::Left},     {RoleText(layout::Role::Centre), layout::Role::Centre},
    {RoleText(layout::Role::Right), layout::Role::Right},   {RoleText(layout::Role::Scaled), layout::Role::Scaled},
    {RoleText(layout::Role::Kept), layout::Role::Kept},     {"автоматически", InferredAnchor{}},
};
constexpr Choice kTargetChoices[] = {{"рядом, как ИМЯ_16.xml (_21.xml)", Target::Beside},
                                     {"в папку", Target::Folder},
                                     {"на место исходных (с копиями)", Target::InPlace}};

using I = Id;
using K = ControlKind;
using B = Band;

// Row order matters twice: it is the index ControlOf uses and the order of controls within a band.
// A width left out is 0 and choices left out are an empty span. The letters after '&' all differ
// in this table, so a new caption needs a free one, or two controls would share an access key.
constexpr Control kControls[] = {
    {I::SourceLabel, K::Label, B::Source, "&Источник:", {}, "SourceLabel"},
    {I::Source, K::Field, B::Source, "Путь к файлу или папке; Enter загружает",
     "Файл или папка с файлами разметки", "SourcePath"},
    {I::Browse, K::MenuButton, B::Source, "&Обзор…", "Обзор", "BrowseSource", 90, kBrowseChoices},

    {I::FromLabel, K::Label, B::Settings, "Исходное &разрешение:", {}, "FromLabel"},
    {I::FromWidth, K::Field, B::Settings, {}, "Исходная ширина", "FromWidth", 64},
    {I::FromTimes, K::Label, B::Settings, "×", {}, "FromTimes"},
    {I::FromHeight, K::Field, B::Settings, {}, "Исходная высота", "FromHeight", 64},
    {I::ToLabel, K::Label, B::Settings, "&Новое разрешение:", {}, "ToLabel"},
    {I::ToWidth, K::Field, B::Settings, {}, "Новая ширина", "ToWidth", 64},
    {I::ToTimes, K::Label, B::Settings, "×", {}, "ToTimes"},
    {I::ToHeight, K::Field, B::Settings, {}, "Новая высота", "ToHeight", 64},
    {I::ToScreens, K::MenuButton, B::Settings, "&Форматы…", "Новое разрешение по формату экрана", "ToScreens", 90,
     kScreenChoices},
    {I::EngineLabel, K::Label, B::Settings, "Дви&жок:", {}, "EngineLabel"},
    {I::Engine, K::Choice, B::Settings, {}, "Движок игры: какие файлы он загружает", "Engine", 150, kEngineChoices},
    {I::KindLabel, K::Label, B::Settings, "&Вид:", {}, "KindLabel"},
    {I::Kind, K::Choice, B::Settings, {}, "Вид пересчёта", "Kind", 70, kKindChoices},
    {I::Exact, K::Check, B::Settings, "&точные коэффициенты", "точные коэффициенты", "ExactFactors", 170},
    {I::Stretch, K::Check, B::Settings, "текстуры по &ширине",
     "растягивать текстуры по новой ширине (stretch=\"1\")", "Stretch", 150},
    {I::FilterLabel, K::Label, B::Settings, "По&казать:", {}, "FilterLabel"},
    {I::Filter, K::Choice, B::Settings, {}, "Какие строки показать", "Filter", 170, kFilterChoices},
    {I::NameFilter, K::Field, B::Settings, "имя файла", "Только файлы, в имени которых есть", "NameFilter"},

    {I::StockLabel, K::Label, B::Roles, "Папка и&гры:", {}, "StockLabel"},
    {I::Stock, K::Field, B::Roles, "не задана: по правилам; Enter применяет",
     "Папка игры с файлами ИМЯ_16.xml разработчиков", "StockFolder"},
    {I::StockBrowse, K::Button, B::Roles, "&Указать…", "Выбрать папку игры", "BrowseStock", 90},
    {I::StockFound, K::Text, B::Roles, {}, "Что найдено в папке игры", "StockFound", 130},
    {I::AnchorLabel, K::Label, B::Roles, "Привязк&а:", {}, "AnchorLabel"},
    {I::Anchor, K::Choice, B::Roles, {}, "Привязка выбранных элементов", "Anchor", 150, kAnchorChoices},
    {I::LoadRoles, K::Button, B::Roles, "Загрузить прив&язки…", "Загрузить привязки…", "LoadRoles", 150},
    {I::SaveRoles, K::Button, B::Roles, "Со&хранить привязки…", "Сохранить привязки…", "SaveRoles", 150},

    {I::TreeLabel, K::Label, B::Area, "&Элементы:", {}, "TreeLabel"},
    {I::Tree, K::Tree, B::Area, {}, "Элементы файла", "Elements", 260},
    {I::RowsLabel, K::Label, B::Area, "Из&менения:", {}, "RowsLabel"},
    {I::Rows, K::Table, B::Area, {}, "Изменения", "Rows"},
    {I::Excerpt, K::Excerpt, B::Area, {}, "Строки файла вокруг выбранного значения", "Excerpt"},
    {I::Pictures, K::Pictures, B::Area, {}, "Было и станет", "Pictures", 360},

    {I::Status, K::Text, B::Status, {}, "Состояние", "Status"},
    {I::Bar, K::Bar, B::Status, {}, "Ход работы", "Progress", 160},
    {I::Cancel, K::Button, B::Status, "О&становить", "Остановить", "Cancel", 90},

    {I::TargetLabel, K::Label, B::Write, "Ку&да записать:", {}, "TargetLabel"},
    {I::Target, K::Choice, B::Write, {}, "Куда записать", "Target", 220, kTargetChoices},
    {I::TargetFolderLabel, K::Label, B::Write, "Па&пка:", {}, "TargetFolderLabel"},
    {I::TargetFolder, K::Field, B::Write, {}, "Папка для записи", "TargetFolder"},
    {I::TargetBrowse, K::Button, B::Write, "Вы&брать…", "Выбрать папку для записи", "BrowseTarget", 90},
    {I::Write, K::Button, B::Write, "&Записать", "Записать", "Write", 90},
    {I::Undo, K::Button, B::Write, "Отм&енить запись", "Отменить запись", "UndoWrite", 130},

    {I::Summary, K::Text, B::Summary, {}, "Итог последней записи", "Summary"},
};

// The loop catches a row out of place, for example two neighbours swapped. The count is compared
// as well because a table missing its last rows would pass the loop.
constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < std::size(kControls); ++i)
    if (static_cast<std::size_t>(kControls[i].id) != i) return false;
  return std::size(kControls) == kIdCount;
}
// ControlOf indexes the table without searching, so a wrong order would hand out another control's
// description. Here it stops the build instead.
static_assert(InIdOrder(), "one control for each id, in the ids' order");

// The columns up to «Станет» take 496: a window 1280 wide gives its table
// more beside the tree and the pictures, on either system.
constexpr ColumnDescription kColumns[] = {
    {Column::File, "Файл", 110, false},
    {Column::Line, "Строка", 50, true},
    {Column::Element, "Элемент", 150, false, true},
    {Column::Attribute, "Атрибут", 66, false},
    {Column::Old, "Было", 60, true},
    {Column::New, "Станет", 60, true},
    // "от правого края (по положению центра)"
    {Column::Anchor, "Привязка", 250, false},
    {Column::Note, "Примечание", 220, false},
};
// The same check as for the controls, but kColumnCount is a plain number in the header, not
// derived from the last enumerator. A new column therefore needs the enum, that number and a row
// here changed together.
constexpr bool InColumnOrder() {
  for (std::size_t i = 0; i < std::size(kColumns); ++i)
    if (static_cast<std::size_t>(kColumns[i].column) != i) return false;
  return std::size(kColumns) == kColumnCount;
}
static_assert(InColumnOrder(), "one description for each column, in the columns' order");

// After the title come two flags, folder and then save. Folder questions leave the filter name and
// pattern empty; the file questions give both, and RolesToSave is the only one that asks for a
// file to write.
constexpr QuestionDescription kQuestions[] = {
    {Question::SourceFolder, "Папка с файлами разметки", true, false, {}, {}},
    {Question::SourceFile, "Файл разметки", false, false, "Файлы разметки (*.xml)", "*.xml"},
    {Question::TargetFolder, "Папка для записи", true, false, {}, {}},
    {Question::StockFolder, "Папка игры с файлами _16", true, false, {}, {}},
    {Question::RolesToLoad, "Загрузить привязки", false, false, "Привязки (*.txt)", "*.txt"},
    {Question::RolesToSave, "Сохранить привязки", false, true, "Привязки (*.txt)", "*.txt"},
};
// DescriptionOf finds its row through RowOf, so the questions must stay in the enum's order, with
// the last of them named here.
static_assert(layout::RowsInValueOrder(kQuestions, Question::RolesToSave));

}  // namespace

std::span<const Control> Controls() { return kControls; }
// The id is used as an index with no range check, so it must be one of the named values. The
// reference is to a constant table and stays valid for the whole run.
const Control& ControlOf(Id id) { return kControls[static_cast<std::size_t>(id)]; }
// The test is simply whether the caption holds an '&'. The "×" label and the height field have
// none, so a resolution's label, width, "×" and height stay on one line, while "&Форматы…" after
// them may move to the next.
bool MayBeginLine(const Control& control) { return control.text.find('&') != std::string_view::npos; }

// Variants are equal only when both the type and the value match, so a Role never matches a Kind
// with the same underlying number. For ToScreens, NamedScreen{1280, 768} gives 2, while a size not
// in the list, such as 800 by 600, gives 0. A result of 0 therefore does not prove that the value
// is listed; it is also the answer for a control without choices.
int ChoiceIndex(Id id, const ChoiceValue& value) {
  const std::span<const Choice> choices = ControlOf(id).choices;
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value == value) return static_cast<int>(i);
  return 0;
}
std::span<const ColumnDescription> Columns() { return kColumns; }
const QuestionDescription& DescriptionOf(Question question) { return layout::RowOf(kQuestions, question); }

// Builds a new string for each call, so the cell's text does not depend on how long the row's own
// data lives. Values the row lacks become an empty cell.
std::string CellText(const RowView& row, Column column) {
  switch (column) {
    case Column::File:
      return std::string(row.file);
    case Column::Line:
      return row.line == 0 ? std::string() : std::to_string(row.line);
    case Column::Element:
      return std::string(row.element);
    case Column::Attribute:
      return row.attribute ? std::string(layout::NameOf(*row.attribute)) : std::string();
    case Column::Anchor:
      // The role decides for both: once it is set, the rule is read without a check of its own.
      // Whoever fills a row must therefore set the two together.
      if (!row.role) return {};
      // An anchor of the user's, not of the rules.
      return AnchorCell(*row.role, *row.rule) + (row.role_given ? " *" : "");
    case Column::Old:
      return std::string(row.old_text);
    case Column::New:
      return std::string(row.new_text);
    case Column::Note:
      // One cell has room for one explanation, so the order is a priority: a tear, then an edge,
      // then the plain note. Both of the first two are worded from the row's measurements, and a
      // tear also needs row.window for the name it quotes.
      if (row.tear) return TearText(*row.tear, row.window);
      return row.edge ? EdgeText(*row.edge) : std::string(row.note);
  }
  return {};
}

// Severity is tested before the new text, so a warning on a value left as it was shows as Warning
// and not as Kept. An empty new text is what marks a value as kept. Plain is never returned from
// here.
Tone ToneOf(const RowView& row) {
  if (row.severity == Severity::Error) return Tone::Refused;
  if (row.severity == Severity::Warning) return Tone::Warning;
  if (row.new_text.empty()) return Tone::Kept;
  return Tone::Changed;
}

// Changed shares the empty result with Plain, so ordinary changes keep the table's normal
// background and only rows that need attention, or stay as they were, are tinted.
std::optional<Colour> BackgroundOf(Tone tone) {
  switch (tone) {
    case Tone::Refused:
      return Colour{0xf8, 0xc8, 0xc8};
    case Tone::Warning:
      return Colour{0xff, 0xeb, 0x9c};
    case Tone::Kept:
      return Colour{0xe8, 0xe8, 0xe8};
    case Tone::Plain:
    case Tone::Changed:
      return std::nullopt;
  }
  // Reached only by a value outside the enum, which is then drawn like a plain row.
  return std::nullopt;
}

Colour MarkOf(bool adapted) { return adapted ? Colour{0xb8, 0xe8, 0xb8} : Colour{0xf8, 0xc0, 0xc0}; }

// The empty result is the signal that there is nothing to report. Two files a.tmp and b.tmp end
// the sentence with "(2): a.tmp, b.tmp".
std::string InterruptedWriteText(std::span<const std::filesystem::path> removed) {
  if (removed.empty()) return {};
  std::string text = "Прошлая запись была прервана; удалены оставшиеся временные файлы (" +
                     std::to_string(removed.size()) + "): ";
  // The parentheses are needed because + binds tighter than the conditional. The separator goes
  // before each name except the first, so none trails at the end.
  for (std::size_t i = 0; i < removed.size(); ++i) text += (i > 0 ? ", " : "") + TextOf(removed[i]);
  return text;
}

// An '&' with a character after it is skipped and that character is copied without being examined,
// which is how "A&&B" becomes "A&B". An '&' at the very end has nothing to mark and is kept. Going
// byte by byte is sound for UTF-8, where the byte of '&' never occurs inside a longer character.
std::string WithoutMnemonic(std::string_view caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

}  // namespace presenter
