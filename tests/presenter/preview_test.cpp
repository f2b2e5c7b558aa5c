#include "presenter/preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presenter/texts.h"
#include "presenter/window_description.h"
#include "scratch_folder.h"

namespace presenter {
namespace {

using layout::Role;

// The widescreen case: the same height, 1.25 times the width.
layout::Settings Widescreen(layout::Kind kind = layout::Kind::XY) {
  layout::Settings settings;
  settings.from = {1024, 768};
  settings.to = {1280, 768};
  settings.kind = kind;
  return settings;
}

// A row as one line: "file:line element attribute role old>new note".
std::string Describe(const RowView& row) {
  std::string text = std::string(row.file) + ":" + std::to_string(row.line);
  if (row.attribute) {
    text += " " + std::string(row.element) + " " + std::string(layout::NameOf(*row.attribute)) + " " +
            std::string(layout::NameOf(*row.role)) + (row.role_given ? "!" : "") + " " + std::string(row.old_text);
    if (!row.new_text.empty()) text += ">" + std::string(row.new_text);
  }
  // The engine's own words for a refused file are its business.
  const std::string_view note = row.attribute ? row.note : row.note.substr(0, row.note.find(':'));
  if (!note.empty()) text += " [" + std::string(note) + "]";
  return text;
}

std::vector<std::string> Rows(const Preview& preview) {
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < preview.RowCount(); ++r) rows.push_back(Describe(preview.Row(r)));
  return rows;
}

// The visible row of an element's attribute.
std::size_t RowOf(const Preview& preview, std::string_view element, layout::Attribute attribute) {
  for (std::size_t r = 0; r < preview.RowCount(); ++r) {
    const RowView row = preview.Row(r);
    if (row.element == element && row.attribute == attribute) return r;
  }
  ADD_FAILURE() << "no row for " << element;
  return 0;
}

class PreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    preview.SetSettings(Widescreen());
    ASSERT_EQ(preview.Load(scratch.ui()), "");
  }
  ScratchFolder scratch;
  Preview preview;
};

TEST_F(PreviewTest, ShowsEveryChangeWarningAndRefusedFile) {
  // By where each element's centre lies: the panel (centre 854.5) and the
  // button from the right, 1024 − (1024 − x) / 1.25 (694 → 760, 980 → 988.8);
  // panelx (105) and the label from the left, x / 1.25 (100 → 80). sub/list.xml
  // starts at the left edge: a file the game places by code, x / 1.25 (−102 →
  // −81.6). Lengths X: w / 1.25 (321 → 256.8, 0.5 → 0.4). Values
  // whose digits stay (every y and height at the same height, zeros, the
  // wrapper, the texture, the comment) have no row.
  const std::vector<std::string> expected = {
      "broken.xml:3 [Файл не принят]",
      "main.xml:5 w/main/panel x right 694>760",
      "main.xml:5 w/main/panel width scaled 321>257",
      "main.xml:6 w/main/panel/caption width scaled 100>80",
      "main.xml:6 w/main/panel/caption x scaled 20>16",
      "main.xml:9 w/main/panelx x left 100>80",
      "main.xml:9 w/main/panelx width scaled 10>8",
      "main.xml:10 w/main/button x right 980>989 [у края холста или за ним]",
      "main.xml:10 w/main/button width scaled 44>35",
      "main.xml:11 w/main/label x left 23it [не число: оставлено как есть]",
      "main.xml:11 w/main/label width scaled 50>40",
      "sub/list.xml:2 w/list width scaled 10>8",
      "sub/list.xml:3 w/item x left -102>-82 [у края холста или за ним]",
      "sub/list.xml:3 w/item width scaled 0.5>0.4",
  };
  EXPECT_EQ(Rows(preview), expected);
}

// The table names the edge a value's element reaches and what reaches it:
// the button's x is within the canvas, its right edge is at it.
TEST_F(PreviewTest, AValueAtTheCanvasEdgeSaysWhichEdgeAndWhy) {
  EXPECT_EQ(CellText(preview.Row(RowOf(preview, "w/main/button", layout::Attribute::X)), Column::Note),
            "у правого края холста (1024): x + width = 980 + 44 = 1024");
  EXPECT_EQ(CellText(preview.Row(RowOf(preview, "w/item", layout::Attribute::X)), Column::Note),
            "за левым краем холста: x = -102");
}

// A part of a window that stays where its window's picture moves away from
// is a warning that names the window and where both end up.
TEST(Preview, APartLeftBehindByItsWindowSaysWhichWindowAndWhere) {
  ScratchFolder scratch;
  // Two halves that fill the screen, centred as one (0 → 102, 512 → 409.6),
  // the right one in a full-screen wrapper (the game does not place the
  // file by code); a hint window at 0, which stays.
  const std::filesystem::path file = scratch.root() / "inventory.xml";
  layout::WriteAtomically(file,
                          "<w>\n<left x=\"0\" y=\"0\" width=\"512\" height=\"768\"><texture>l</texture></left>\n"
                          "<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\n"
                          "<right x=\"512\" y=\"0\" width=\"512\" height=\"768\"><texture>r</texture></right>\n</main>\n"
                          "<hint x=\"0\" y=\"0\" width=\"200\" height=\"100\"/>\n</w>\n");
  Preview preview;
  preview.SetSettings(Widescreen());
  ASSERT_EQ(preview.Load(file), "");
  const RowView hint = preview.Row(RowOf(preview, "w/hint", layout::Attribute::X));
  EXPECT_EQ(hint.severity, Severity::Warning);
  EXPECT_EQ(CellText(hint, Column::Note), "выходит за окно, на котором лежало (w/left): x 0…160, окно 102…512");
}

// Named alone, a file that is not a layout file is listed with its reason.
TEST_F(PreviewTest, AFileThatIsNoLayoutFileIsListedWithItsReason) {
  const std::filesystem::path notes = scratch.root() / "notes.txt";
  layout::WriteAtomically(notes, "<main x=\"10\"/>");
  ASSERT_EQ(preview.Load(notes), "");
  ASSERT_EQ(preview.RowCount(), 1u);
  EXPECT_EQ(preview.Row(0).severity, Severity::Error);
  EXPECT_EQ(preview.Row(0).note, "Не файл разметки: игра загружает разметку только из файлов с расширением .xml");
  EXPECT_EQ(preview.StatusText(), "1 файл, 0 изменений, 0 предупреждений, 1 ошибка");
}

// IX-Ray refuses a file holding a value without quotes: the status says
// which file and where; the game's own engine reads it.
TEST_F(PreviewTest, AValueWithoutQuotesIsWarnedAboutForTheEngineThatRefusesIt) {
  const std::filesystem::path file = scratch.root() / "bare.xml";
  layout::WriteAtomically(file, "<w>\n<a x=\"100\" y=2 width=\"50\"/>\n</w>\n");
  ASSERT_EQ(preview.Load(file), "");
  EXPECT_EQ(preview.StatusText().find("не загрузит"), std::string::npos) << preview.StatusText();
  layout::Settings ixray = Widescreen();
  ixray.engine = layout::Engine::IXRay;
  preview.SetSettings(ixray);
  EXPECT_NE(preview.StatusText().find("Движок «ixray» не загрузит bare.xml: в строке 2 значение без кавычек"),
            std::string::npos)
      << preview.StatusText();
}

TEST_F(PreviewTest, CountsInTheStatusLine) {
  EXPECT_EQ(preview.StatusText(), "4 файла, 12 изменений, 3 предупреждения, 1 ошибка");
}

TEST_F(PreviewTest, RowsStandOutByTheirNote) {
  std::vector<Severity> severities;
  for (std::size_t r = 0; r < preview.RowCount(); ++r) severities.push_back(preview.Row(r).severity);
  EXPECT_EQ(severities[0], Severity::Error);
  EXPECT_EQ(severities[7], Severity::Warning);
  EXPECT_EQ(severities[9], Severity::Warning);
  EXPECT_EQ(severities[1], Severity::None);
}

struct FilterCase {
  Filter filter;
  std::vector<std::string> rows;
};

class FilterTest : public PreviewTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, KeepsOnlyTheRowsAsked) {
  preview.SetFilter(GetParam().filter);
  EXPECT_EQ(Rows(preview), GetParam().rows);
  // The counts are of everything, whatever is shown.
  EXPECT_EQ(preview.StatusText(), "4 файла, 12 изменений, 3 предупреждения, 1 ошибка");
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    testing::Values(FilterCase{Filter::Warnings,
                               {"main.xml:10 w/main/button x right 980>989 [у края холста или за ним]",
                                "main.xml:11 w/main/label x left 23it [не число: оставлено как есть]",
                                "sub/list.xml:3 w/item x left -102>-82 [у края холста или за ним]"}},
                    FilterCase{Filter::Errors, {"broken.xml:3 [Файл не принят]"}}));

TEST_F(PreviewTest, AFilterThenAllShowsEveryRowAgain) {
  const std::size_t all = preview.RowCount();
  preview.SetFilter(Filter::Errors);
  preview.SetFilter(Filter::All);
  EXPECT_EQ(preview.RowCount(), all);
}

struct RoleCase {
  const char* name;
  std::string_view element;
  Role role;
  std::vector<std::string> main_rows;  // main.xml's rows afterwards
};

class RoleTest : public PreviewTest, public testing::WithParamInterface<RoleCase> {};

TEST_P(RoleTest, PlacesTheElementOrHoldsForEverythingUnderIt) {
  preview.SetRole(RowOf(preview, GetParam().element, layout::Attribute::X), GetParam().role);
  std::vector<std::string> main_rows;
  for (const std::string& row : Rows(preview))
    if (row.starts_with("main.xml")) main_rows.push_back(row);
  EXPECT_EQ(main_rows, GetParam().main_rows);
  // Other files keep their rows.
  EXPECT_EQ(Rows(preview).back(), "sub/list.xml:3 w/item width scaled 0.5>0.4");
}

INSTANTIATE_TEST_SUITE_P(
    Roles, RoleTest,
    testing::Values(
        // Kept rows of the user's role stay in view, so that it can be changed back;
        // panelx is no child of panel, though its name begins the same.
        RoleCase{"PanelKept",
                 "w/main/panel",
                 Role::Kept,
                 {"main.xml:5 w/main/panel x kept! 694", "main.xml:5 w/main/panel y kept! 100",
                  "main.xml:5 w/main/panel width kept! 321", "main.xml:5 w/main/panel height kept! 200",
                  "main.xml:6 w/main/panel/caption width kept! 100",
                  "main.xml:6 w/main/panel/caption x kept! 20", "main.xml:6 w/main/panel/caption y kept! 10",
                  "main.xml:6 w/main/panel/caption height kept! 20",
                  "main.xml:9 w/main/panelx x left 100>80", "main.xml:9 w/main/panelx width scaled 10>8",
                  "main.xml:10 w/main/button x right 980>989 [у края холста или за ним]",
                  "main.xml:10 w/main/button width scaled 44>35",
                  "main.xml:11 w/main/label x left 23it [не число: оставлено как есть]",
                  "main.xml:11 w/main/label width scaled 50>40"}},
        // Centred as a whole: 511 − (511 − 694) / 1.25 = 657.4; sizes stay scaled.
        // The caption keeps its offset in the panel, scaled as any nested
        // element (20 / 1.25 = 16), no role of the user's; its unchanged y and
        // height have no row. The texture keeps its own rule.
        RoleCase{"PanelCentre",
                 "w/main/panel",
                 Role::Centre,
                 {"main.xml:5 w/main/panel x centre! 694>657", "main.xml:5 w/main/panel y centre! 100",
                  "main.xml:5 w/main/panel width scaled! 321>257",
                  "main.xml:5 w/main/panel height scaled! 200",
                  "main.xml:6 w/main/panel/caption width scaled 100>80",
                  "main.xml:6 w/main/panel/caption x scaled 20>16",
                  "main.xml:9 w/main/panelx x left 100>80", "main.xml:9 w/main/panelx width scaled 10>8",
                  "main.xml:10 w/main/button x right 980>989 [у края холста или за ним]",
                  "main.xml:10 w/main/button width scaled 44>35",
                  "main.xml:11 w/main/label x left 23it [не число: оставлено как есть]",
                  "main.xml:11 w/main/label width scaled 50>40"}},
        // A leaf as a length: x 694 / 1.25 = 555.2.
        RoleCase{"ButtonScaled",
                 "w/main/button",
                 Role::Scaled,
                 {"main.xml:5 w/main/panel x right 694>760", "main.xml:5 w/main/panel width scaled 321>257",
                  "main.xml:6 w/main/panel/caption width scaled 100>80",
                  "main.xml:6 w/main/panel/caption x scaled 20>16", "main.xml:9 w/main/panelx x left 100>80",
                  "main.xml:9 w/main/panelx width scaled 10>8", "main.xml:10 w/main/button x scaled! 980>784",
                  "main.xml:10 w/main/button y scaled! 700", "main.xml:10 w/main/button width scaled! 44>35",
                  "main.xml:10 w/main/button height scaled! 30",
                  "main.xml:11 w/main/label x left 23it [не число: оставлено как есть]",
                  "main.xml:11 w/main/label width scaled 50>40"}}),
    [](const testing::TestParamInfo<RoleCase>& param) { return param.param.name; });

TEST_F(PreviewTest, ARoleChangedAgainReplacesTheFirst) {
  preview.SetRole(RowOf(preview, "w/main/button", layout::Attribute::X), Role::Kept);
  preview.SetRole(RowOf(preview, "w/main/button", layout::Attribute::X), Role::Centre);
  EXPECT_EQ(Describe(preview.Row(RowOf(preview, "w/main/button", layout::Attribute::X))),
            "main.xml:10 w/main/button x centre! 980>886 [у края холста или за ним]");
  EXPECT_EQ(preview.files()[1].overrides.size(), 1u);
}

TEST_F(PreviewTest, AValueIsFoundAgainAfterItsRowsMoved) {
  // Giving the panel a role shows its y before its width: the width moves down a row.
  const std::size_t width = RowOf(preview, "w/main/panel", layout::Attribute::Width);
  const RowRef ref = preview.RefAt(width);
  preview.SetRole(RowOf(preview, "w/main/panel", layout::Attribute::X), Role::Kept);
  ASSERT_EQ(preview.VisibleRowOf(ref), width + 1);
  EXPECT_EQ(Describe(preview.Row(width + 1)), "main.xml:5 w/main/panel width kept! 321");
  // Not shown under a filter: nowhere.
  preview.SetFilter(Filter::Warnings);
  EXPECT_EQ(preview.VisibleRowOf(ref), std::nullopt);
}

TEST_F(PreviewTest, RolesOutliveAChangeOfSettings) {
  preview.SetRole(RowOf(preview, "w/main/button", layout::Attribute::X), Role::Kept);
  preview.SetSettings(Widescreen(layout::Kind::XofY));
  EXPECT_EQ(Describe(preview.Row(RowOf(preview, "w/main/button", layout::Attribute::X))),
            "main.xml:10 w/main/button x kept! 980");
}

TEST_F(PreviewTest, TheKindChoosesTheAttributes) {
  // y(x) adapts y and height only, to the change of width: a y of 100 becomes
  // 383 − (383 − 100) / 1 × 1.25 = 29.25, a height of 200 becomes 200 / 1 × 1.25.
  preview.SetSettings(Widescreen(layout::Kind::YofX));
  const std::vector<std::string> rows = Rows(preview);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[1], "main.xml:5 w/main/panel y centre 100>29");
  EXPECT_EQ(rows[2], "main.xml:5 w/main/panel height scaled 200>250");
  for (const std::string& row : rows) EXPECT_EQ(row.find(" x "), std::string::npos) << row;
}

TEST_F(PreviewTest, UnusableSettingsAdaptNothingAndSayWhy) {
  layout::Settings settings = Widescreen();
  settings.to.width = 0;
  preview.SetSettings(settings);
  EXPECT_EQ(preview.RowCount(), 0u);
  EXPECT_EQ(preview.StatusText(), "Новое разрешение: нужны ширина и высота, отличные от нуля");
  preview.SetSettings(Widescreen());
  EXPECT_EQ(preview.StatusText(), "4 файла, 12 изменений, 3 предупреждения, 1 ошибка");
}

// What the command line warns of as a whole, the status line says after the counts.
TEST_F(PreviewTest, TheStatusSaysWhatTheRunWarnsOf) {
  const std::string counts = "4 файла, 12 изменений, 3 предупреждения, 1 ошибка";
  layout::Settings settings = Widescreen();
  settings.kind = layout::Kind::XY;
  settings.to.height = 1024;
  preview.SetSettings(settings);
  EXPECT_NE(preview.StatusText().find("; Вид «xy» меняет y и высоты"), std::string::npos) << preview.StatusText();
  preview.SetSettings(Widescreen());
  EXPECT_EQ(preview.StatusText(), counts);

  preview.SetStockFolder(scratch.root() / "no game");
  EXPECT_EQ(preview.StatusText(), counts + "; Папки игры нет: " + TextOf(scratch.root() / "no game"));
  preview.SetStockFolder(scratch.ui());
  EXPECT_TRUE(preview.StatusText().starts_with(counts + "; В папке игры ")) << preview.StatusText();
  preview.SetStockFolder(std::nullopt);

  ASSERT_EQ(preview.TakeRoles("main.xml:w/nowhere=left\n"), "");
  EXPECT_EQ(preview.StatusText(), counts + "; Привязка main.xml:w/nowhere=left не подходит ни к одному элементу");
}

TEST_F(PreviewTest, LoadsOneFileByItsName) {
  ASSERT_EQ(preview.Load(scratch.ui() / "sub" / "list.xml"), "");
  EXPECT_EQ(Rows(preview).front(), "list.xml:2 w/list width scaled 10>8");
  EXPECT_EQ(preview.StatusText(), "1 файл, 3 изменения, 1 предупреждение, 0 ошибок");
}

TEST_F(PreviewTest, SkipsEarlierOutputsOnLoad) {
  std::filesystem::copy_file(scratch.ui() / "main.xml", scratch.ui() / "main_16.xml");
  ASSERT_EQ(preview.Load(scratch.ui()), "");
  EXPECT_EQ(preview.counts().files, 4u);
}

TEST_F(PreviewTest, AMissingSourceLeavesAnEmptyPreview) {
  EXPECT_EQ(preview.Load(scratch.root() / "nothing"), "Нет такого файла или папки: " + (scratch.root() / "nothing").string());
  EXPECT_EQ(preview.RowCount(), 0u);
  EXPECT_EQ(preview.StatusText(), "Нет файлов разметки");
}

std::string Marked(const ExcerptLine& line) {
  return std::string(line.text.substr(line.mark_begin, line.mark_size));
}

TEST_F(PreviewTest, AnExcerptMarksTheOldAndTheNewNumber) {
  const std::vector<ExcerptLine> lines = preview.Excerpt(RowOf(preview, "w/main/panel", layout::Attribute::X), 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 4u);
  EXPECT_EQ(lines[0].text, "\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">");
  EXPECT_EQ(lines[0].mark_size, 0u);
  EXPECT_EQ(lines[1].number, 5u);
  EXPECT_FALSE(lines[1].adapted);
  EXPECT_EQ(Marked(lines[1]), "694");
  EXPECT_EQ(lines[2].number, 5u);
  EXPECT_TRUE(lines[2].adapted);
  EXPECT_EQ(lines[2].text, "\t\t<panel x=\"760\" y=\"100\" width=\"257\" height=\"200\">");
  EXPECT_EQ(Marked(lines[2]), "760");
  EXPECT_EQ(lines[3].number, 6u);
}

TEST_F(PreviewTest, AnExcerptFollowsANumberThatShorterOnesBeforeItMoved) {
  // width 100 → 80 stands before x on the same line: x's new place is one byte on.
  const std::vector<ExcerptLine> lines =
      preview.Excerpt(RowOf(preview, "w/main/panel/caption", layout::Attribute::X), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Marked(lines[0]), "20");
  EXPECT_EQ(lines[1].text, "\t\t\t<caption width=\"80\" x=\"16\" y=\"10\" height=\"20\"/>");
  EXPECT_EQ(Marked(lines[1]), "16");
}

TEST_F(PreviewTest, AnExcerptOfARefusedFileShowsItsLine) {
  preview.SetFilter(Filter::Errors);
  const std::vector<ExcerptLine> lines = preview.Excerpt(0, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "<a x=\"10\">");
  EXPECT_EQ(lines[1].text, "</w>");
  EXPECT_EQ(lines[1].number, 3u);
}

TEST_F(PreviewTest, AnExcerptShowsAWindows1251CommentAsCyrillic) {
  // "Карта" in windows-1251 before the number: five bytes there, ten shown.
  const std::filesystem::path file = scratch.root() / "pda.xml";
  layout::WriteAtomically(file, "<w><map x=\"100\" width=\"10\"/> <!-- \xCA\xE0\xF0\xF2\xE0 --> <b x=\"500\"/></w>\n");
  ASSERT_EQ(preview.Load(file), "");
  const std::vector<ExcerptLine> lines = preview.Excerpt(RowOf(preview, "w/b", layout::Attribute::X), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "<w><map x=\"100\" width=\"10\"/> <!-- Карта --> <b x=\"500\"/></w>");
  EXPECT_EQ(Marked(lines[0]), "500");
  EXPECT_EQ(lines[1].text, "<w><map x=\"80\" width=\"8\"/> <!-- Карта --> <b x=\"502\"/></w>");
  EXPECT_EQ(Marked(lines[1]), "502");  // centred: 511 − 11 / 1.25 = 502.2
  // The bytes to be written are the file's own.
  EXPECT_NE(preview.files()[0].bytes.find("\xCA\xE0\xF0\xF2\xE0"), std::string::npos);
}

TEST_F(PreviewTest, ANameFilterKeepsTheRowsOfMatchingFiles) {
  preview.SetNameFilter("LIST");
  EXPECT_EQ(Rows(preview), (std::vector<std::string>{"sub/list.xml:2 w/list width scaled 10>8",
                                                     "sub/list.xml:3 w/item x left -102>-82 [у края холста или за ним]",
                                                     "sub/list.xml:3 w/item width scaled 0.5>0.4"}));
  preview.SetNameFilter("");
  EXPECT_EQ(preview.RowCount(), 14u);
}

TEST_F(PreviewTest, RolesGoToAFileAndComeBackFromIt) {
  preview.SetRole(RowOf(preview, "w/main/button", layout::Attribute::X), Role::Scaled);
  const std::string text = preview.RolesText();
  EXPECT_NE(text.find("\nmain.xml:w/main/button=scaled\n"), std::string::npos) << text;

  Preview other;
  other.SetSettings(Widescreen());
  ASSERT_EQ(other.Load(scratch.ui()), "");
  EXPECT_EQ(other.TakeRoles(text), "");
  EXPECT_EQ(Describe(other.Row(RowOf(other, "w/main/button", layout::Attribute::X))),
            "main.xml:10 w/main/button x scaled! 980>784");
  // An anchor without a file goes to every file; a bad line changes nothing.
  EXPECT_EQ(other.TakeRoles("w/list=kept\n"), "");
  EXPECT_EQ(Describe(other.Row(RowOf(other, "w/list", layout::Attribute::X))), "sub/list.xml:2 w/list x kept! 0");
  EXPECT_EQ(other.TakeRoles("w/list=sideways\n"), "Строка 1 файла привязок не понята: w/list=sideways");
  EXPECT_EQ(Describe(other.Row(RowOf(other, "w/list", layout::Attribute::X))), "sub/list.xml:2 w/list x kept! 0");
}

TEST_F(PreviewTest, LearnsFromTheMakersFilesInAStockFolder) {
  // The makers moved the panel by hand to 700 in their main_16.xml.
  const std::filesystem::path stock = scratch.root() / "stock";
  std::filesystem::create_directories(stock);
  const std::string main = scratch.Read(scratch.ui() / "main.xml");
  layout::WriteAtomically(stock / "main.xml", main);
  std::string made = main;
  made.replace(made.find("x=\"694\""), 7, "x=\"700\"");
  layout::WriteAtomically(stock / "main_16.xml", made);
  preview.SetStockFolder(stock);
  EXPECT_EQ(Describe(preview.Row(RowOf(preview, "w/main/panel", layout::Attribute::X))),
            "main.xml:5 w/main/panel x right 694>700");
  preview.SetStockFolder(std::nullopt);
  EXPECT_EQ(Describe(preview.Row(RowOf(preview, "w/main/panel", layout::Attribute::X))),
            "main.xml:5 w/main/panel x right 694>760");
}

TEST_F(PreviewTest, AnExcerptKeepsCarriageReturnsOutOfItsLines) {
  std::string bytes = scratch.Read(scratch.ui() / "sub" / "list.xml");
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 2))
    bytes.insert(at, "\r");
  layout::WriteAtomically(scratch.ui() / "sub" / "list.xml", bytes);
  ASSERT_EQ(preview.Load(scratch.ui() / "sub" / "list.xml"), "");
  const std::vector<ExcerptLine> lines = preview.Excerpt(0, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "<list x=\"0\" y=\"0\" width=\"8\" height=\"10\"/>");
}

}  // namespace
}  // namespace presenter
