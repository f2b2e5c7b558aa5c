#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "layout/settings.h"
#include "presenter/preview.h"
#include "presenter/writing.h"

// The layout-file window as both front ends show it: its controls in their
// rows, their texts and names for screen readers, the table's columns, the
// colours by what they mean, and the questions it asks. A front end places a
// native control for each entry and forwards what the user does to the
// session by the entry's id; no text of the window is written anywhere else.
namespace presenter {

enum class Id : std::uint8_t {
  SourceLabel, Source, Browse,
  FromLabel, FromWidth, FromTimes, FromHeight, ToLabel, ToWidth, ToTimes, ToHeight, ToScreens,
  EngineLabel, Engine,
  KindLabel, Kind, Exact, Stretch, FilterLabel, Filter, NameFilter,
  StockLabel, Stock, StockBrowse, StockFound, AnchorLabel, Anchor, LoadRoles, SaveRoles,
  TreeLabel, Tree, RowsLabel, Rows, Excerpt, Pictures,
  Status, Bar, Cancel,
  TargetLabel, Target, TargetFolderLabel, TargetFolder, TargetBrowse, Write, Undo,
  Summary,
};
inline constexpr std::size_t kIdCount = static_cast<std::size_t>(Id::Summary) + 1;

enum class ControlKind : std::uint8_t {
  Label,       // a caption; `text` with its '&' mnemonic, for the control after it
  Field,       // one line of text typed by the user
  Button,
  MenuButton,  // a button that opens a menu of `choices`; a pick is Chosen(id, index)
  Choice,      // a drop-down list of `choices`
  Check,       // a check box; Chosen(id, 0 or 1)
  Tree,        // the chosen file's elements (ElementNodes)
  Table,       // the rows, with kColumns, several picked at once
  Excerpt,     // read-only lines of the file, fixed-pitch
  Pictures,    // «Было» and «Станет»
  Text,        // a line of text the window sets (status, summary)
  Bar,         // how far work under way has come
};

// Where a control sits: rows of the window from the top, each control after
// the one before it; the Area row holds the tree, the table with the excerpt
// under it, and the pictures, and takes the height left by the others.
enum class Band : std::uint8_t { Source, Settings, Roles, Area, Status, Write, Summary };

// What the window asks for a path.
enum class Question : std::uint8_t { SourceFolder, SourceFile, TargetFolder, StockFolder, RolesToLoad, RolesToSave };

// The Anchor choice's item that gives the picked elements back to the
// anchors the rules infer.
struct InferredAnchor {
  bool operator==(const InferredAnchor&) const = default;
};

// A new resolution by its screen's shape, as the ToScreens menu offers it.
struct NamedScreen {
  int width, height;
  bool operator==(const NamedScreen&) const = default;
};

// An item of a choice or a menu button: its words and the value it stands
// for; the session takes the value, never the item's place for one.
using ChoiceValue =
    std::variant<layout::Kind, layout::Engine, Filter, layout::Role, InferredAnchor, NamedScreen, Target, Question>;
struct Choice {
  std::string_view text;
  ChoiceValue value;
};

struct Control {
  Id id;
  ControlKind kind;
  Band band;
  std::string_view text;  // a label's or button's caption, a field's hint, empty for none
  std::string_view accessible_name;  // what a screen reader says; empty: the caption
  std::string_view object_name;      // for tests and the window's kept state
  // Width at 96 dots per inch in a row, or 0: a label its text's, a field
  // or table what the others leave (shared equally).
  int width = 0;
  std::span<const Choice> choices = {};
};
// The least a control of width 0 in a row is given, at 96 dots per inch.
inline constexpr int kNarrowestShare = 120;
// Whether a band's row, too wide for its window, may go on on a new line
// before this control: before an access key's, so that a label stays with
// the control it names.
bool MayBeginLine(const Control& control);

std::span<const Control> Controls();
const Control& ControlOf(Id id);

// The value of a control's item at `index`; none when it has no such item,
// or the item stands for a value of another type.
template <typename Value>
std::optional<Value> ChosenValue(Id id, int index) {
  const std::span<const Choice> choices = ControlOf(id).choices;
  if (index < 0 || static_cast<std::size_t>(index) >= choices.size()) return std::nullopt;
  if (const Value* value = std::get_if<Value>(&choices[static_cast<std::size_t>(index)].value)) return *value;
  return std::nullopt;
}
// Where a control's item for a value is; the first item's place when none is.
int ChoiceIndex(Id id, const ChoiceValue& value);

// The values old and new beside what they belong to, the longer words after them.
enum class Column : std::uint8_t { File, Line, Element, Attribute, Old, New, Anchor, Note };
inline constexpr std::size_t kColumnCount = 8;

struct ColumnDescription {
  Column column;
  std::string_view header;
  int width;  // at 96 dots per inch
  bool right_aligned;
  // A text too long for the column loses its middle, not its end, and is
  // shown whole in a tip: a path, whose first and last names say the most.
  bool cut_in_middle = false;
};
std::span<const ColumnDescription> Columns();

// The text of a row's cell; an anchor given by the user ends with " *".
std::string CellText(const RowView& row, Column column);

// A row's colour by what it means.
enum class Tone : std::uint8_t { Plain, Changed, Kept, Warning, Refused };
Tone ToneOf(const RowView& row);
struct Colour {
  std::uint8_t red, green, blue;
};
// The background for a tone, none for Plain; light in every palette, so
// text on it is drawn black.
std::optional<Colour> BackgroundOf(Tone tone);

// The mark on a row's number in the excerpt: as read (light red) and as it
// will be written (light green).
Colour MarkOf(bool adapted);

// The excerpt: the current row's line with this many lines of the file
// either side, and its adapted line under it; a window shows them all.
inline constexpr std::size_t kExcerptRadius = 3;
inline constexpr int kExcerptLines = 2 * kExcerptRadius + 2;

struct QuestionDescription {
  Question value;
  std::string_view title;
  bool folder;  // a folder, else a file
  bool save;    // a file to write
  std::string_view filter_name;  // "Файлы разметки (*.xml)", empty for a folder
  std::string_view pattern;      // "*.xml"
};
const QuestionDescription& DescriptionOf(Question question);

// The window's title, and the confirmation before a write.
inline constexpr std::string_view kWindowTitle = "Пересчёт файлов разметки";
inline constexpr std::string_view kConfirmQuestion = "Записать пересчитанные файлы?";
inline constexpr std::string_view kConfirmYes = "Записать";
inline constexpr std::string_view kConfirmNo = "Отмена";

// What the window says of its own work.
inline constexpr std::string_view kErrorPrefix = "Ошибка: ";
inline constexpr std::string_view kLoading = "Загрузка…";
inline constexpr std::string_view kLoadStopped = "Загрузка остановлена; показано то, что было до неё";
inline constexpr std::string_view kWriting = "Запись…";
// A resolution whose width or height, as typed, is not a positive whole number.
inline constexpr std::string_view kOriginalNotWhole =
    "Исходное разрешение: ширина и высота должны быть целыми положительными числами";
inline constexpr std::string_view kNewNotWhole =
    "Новое разрешение: ширина и высота должны быть целыми положительными числами";
inline constexpr std::string_view kRolesSaved = "Привязки сохранены в ";
inline constexpr std::string_view kRolesLoaded = "Привязки загружены из ";

// At start, what a write of the last run left when it was interrupted and
// this start removed; empty when nothing.
std::string InterruptedWriteText(std::span<const std::filesystem::path> removed);

// A caption without its '&' mnemonic ("&Обзор…" → "Обзор…"); "&&" is one '&'.
std::string WithoutMnemonic(std::string_view caption);

}  // namespace presenter
