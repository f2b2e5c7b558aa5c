/*
 * Checks that role overrides survive being written to text and read back, and that reading stops
 * at the first line it cannot take, giving its number and text.
 */
#include "layout/roles_file.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

TEST(RolesFile, WhatIsWrittenReadsBackTheSame) {
  const std::vector<Override> given = {
      {"", "w/hud", Role::Right}, {"ui/ui_mm_main.xml", "w/main_wnd/frame", Role::Kept}, {"", "w/a", Role::Centre}};
  const ReadRoles read = RolesFromText(RolesText(given));
  ASSERT_EQ(read.bad_line, 0u);
  ASSERT_EQ(read.overrides.size(), given.size());
  for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(TextOf(read.overrides[i]), TextOf(given[i]));
}

TEST(RolesFile, SkipsCommentsAndBlanksAndStopsAtABadLine) {
  const ReadRoles read = RolesFromText("# mine\r\n\r\n\t w/a=left \r\n# w/b=sideways\nw/c=sideways\nw/d=kept\n");
  ASSERT_EQ(read.overrides.size(), 1u);
  EXPECT_EQ(TextOf(read.overrides[0]), "w/a=left");
  EXPECT_EQ(read.bad_line, 5u);
  EXPECT_EQ(read.bad_text, "w/c=sideways");
}

}  // namespace
}  // namespace layout
