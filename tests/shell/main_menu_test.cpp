// The menu bar as a table: names, captions with access keys, check mark.
#include <gtest/gtest.h>

#include <set>

#include "shell/main_menu.h"

namespace {

using shell::kMainMenu;
using shell::MenuCommand;

// Compares the constant menu table with a second copy written out here, and checks how a caption
// yields its access key. The first test walks both tables by the same index, so the order of the
// entries counts as well as their content. The next two check rules across the entries rather than
// single values.
TEST(MainMenu, HeadingsAndItemsInOrder) {
  struct Row {
    std::string_view name;
    std::string_view parent;
    char16_t access_key;
    MenuCommand command;
  };
  const Row expected[] = {
      {"File1", "", u'Ф', MenuCommand::None},         {"Adapt1", "File1", u'П', MenuCommand::Adapt1Click},
      {"Exit1", "File1", u'В', MenuCommand::Exit1Click},
      {"Window1", "", u'О', MenuCommand::None},       {"N1", "Window1", 0, MenuCommand::N1Click},
      {"Help1", "", u'П', MenuCommand::None},         {"N2", "Help1", 0, MenuCommand::N2Click},
      {"N791", "Help1", 0, MenuCommand::link_clicked},
  };
  // Ends the test on a length mismatch, because the loop below indexes both tables with the same
  // i.
  ASSERT_EQ(std::size(expected), kMainMenu.size());
  for (std::size_t i = 0; i < kMainMenu.size(); ++i) {
    EXPECT_EQ(kMainMenu[i].name, expected[i].name);
    EXPECT_EQ(kMainMenu[i].parent, expected[i].parent) << expected[i].name;
    EXPECT_EQ(shell::AccessKey(kMainMenu[i].caption), expected[i].access_key) << expected[i].name;
    EXPECT_EQ(kMainMenu[i].command, expected[i].command) << expected[i].name;
  }
}

TEST(MainMenu, OnlyN1HasACheckMarkAndOnlyHelp1TakesF1) {
  for (const shell::MenuEntryDef& entry : kMainMenu) {
    EXPECT_EQ(entry.checkable, entry.name == "N1") << entry.name;
    EXPECT_EQ(entry.key_code, entry.name == "Help1" ? 112 : 0) << entry.name;
  }
}

TEST(MainMenu, EveryItemStandsUnderAHeadingBeforeIt) {
  std::set<std::string_view> headings;
  for (const shell::MenuEntryDef& entry : kMainMenu) {
    if (entry.parent.empty()) {
      // insert().second is false for a name already in the set, so a repeated heading fails here.
      EXPECT_TRUE(headings.insert(entry.name).second) << entry.name;
    } else {
      // The set holds only the headings met so far, so an item listed ahead of its own heading
      // fails too.
      EXPECT_TRUE(headings.count(entry.parent)) << entry.name;
    }
  }
}

TEST(AccessKey, LetterAfterTheAmpersand) {
  EXPECT_EQ(shell::AccessKey(u"&Файл"), u'Ф');
  EXPECT_EQ(shell::AccessKey(u"Поверх всех окон"), 0);
  EXPECT_EQ(shell::AccessKey(u"trailing&"), 0);
}

}  // namespace
