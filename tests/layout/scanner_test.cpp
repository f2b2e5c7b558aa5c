/*
 * Drives Scanner over short texts and checks what it hands to a TagHandler: the elements in order,
 * the offsets of attribute values, and the errors for malformed or oversized input. Scan calls
 * Open and Close on the handler as it goes and returns a ScanError with an offset and a message,
 * or nothing on success. Because the calls come during the scan, a handler may have seen elements
 * before an error is returned. Recorder turns the calls into strings to compare; the other
 * handlers keep only offsets or a count.
 */
#include "layout/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace layout {
namespace {

// The elements as "name(attr=value,…)" and "/" for each close.
class Recorder : public TagHandler {
 public:
  void Open(const StartTag& tag) override {
    std::string event(tag.name);
    event += '(';
    // Each attribute ends in ';', the last one too: <a x="1" y='2'/> is recorded as a(x=1;y=2;).
    for (const ScannedAttribute& a : tag.attributes) {
      event += std::string(a.name) + "=" + std::string(a.value) + ";";
    }
    events.push_back(event + ')');
  }
  // A tag that closes itself ends up here as well, so <a/> gives two events, "a()" and "/".
  void Close() override { events.emplace_back("/"); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

struct ScanRow {
  const char* what;
  const char* bytes;
  Events events;
};

TEST(Scanner, StepsOverWhatIsNotAnElement) {
  const ScanRow rows[] = {
      {"quotes of both kinds, blanks around '='", "<a x=\"1\" y='2' w = \"3\"/>", {"a(x=1;y=2;w=3;)", "/"}},
      {"a quote of the other kind inside a value", "<a t=\"it's\" u='say \"hi\"'/>",
       {"a(t=it's;u=say \"hi\";)", "/"}},
      {"a byte-order mark and a declaration", "\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>", {"a()", "/"}},
      {"a comment holding elements", "<a><!-- <b x=\"1\"/> --></a>", {"a()", "/"}},
      {"a comment with a '>' inside", "<a><!-- x > y --><b/></a>", {"a()", "b()", "/", "/"}},
      {"CDATA holding markup", "<a><![CDATA[<b x=\"1\">]]></a>", {"a()", "/"}},
      {"#include lines at the top and inside", "#include \"ui\\a.xml\"\n<a>\n#include \"b.xml\"\n</a>",
       {"a()", "/"}},
      {"content after the root", "<a/>\n<!-- <a x=\"5\"/> -->\n", {"a()", "/"}},
      {"a second root", "<a/><b/>", {"a()", "/", "b()", "/"}},
      {"a declaration", "<!DOCTYPE w><w/>", {"w()", "/"}},
      {"tabs and line breaks between attributes", "<a\tx=\"1\"\r\n  y=\"2\"\r\n/>", {"a(x=1;y=2;)", "/"}},
      {"an end tag with a blank", "<a><b></b ></a>", {"a()", "b()", "/", "/"}},
      {"bytes of an 8-bit encoding", "<a t=\"\xCA\xCF\xCA\"/>", {"a(t=\xCA\xCF\xCA;)", "/"}},
      {"attributes without blanks between them", "<a x=\"1\"y=\"2\"/>", {"a(x=1;y=2;)", "/"}},
      // The game's reader takes a value without quotes up to a blank, '>' or "/>".
      {"values without quotes", "<a x=1 y=-2\twidth=3.5>\n<b h=7/></a>",
       {"a(x=1;y=-2;width=3.5;)", "b(h=7;)", "/", "/"}},
      {"a '/' inside a value without quotes", "<a t=ui/b x=1/>", {"a(t=ui/b;x=1;)", "/"}},
      {"quotes after a value without them", "<a x=1 y='2'/>", {"a(x=1;y=2;)", "/"}},
  };
  for (const ScanRow& row : rows) {
    // A fresh scanner and recorder for each row keep one row's events out of the next.
    Scanner scanner;
    Recorder recorder;
    const std::optional<ScanError> error = scanner.Scan(row.bytes, recorder);
    EXPECT_FALSE(error.has_value()) << row.what << ": " << (error ? error->message : "");
    EXPECT_EQ(recorder.events, row.events) << row.what;
  }
}

TEST(Scanner, GivesTheValuesOffsetInTheBytes) {
  const std::string bytes = "<a\n  x=\"12\" y='-3'/>";
  struct Offsets : TagHandler {
    void Open(const StartTag& tag) override {
      for (const ScannedAttribute& a : tag.attributes) offsets.push_back(a.value_offset);
    }
    void Close() override {}
    std::vector<std::size_t> offsets;
  } handler;
  Scanner scanner;
  ASSERT_FALSE(scanner.Scan(bytes, handler));
  ASSERT_EQ(handler.offsets.size(), 2u);
  // The offset is that of the first byte after the opening quote: 12 starts at 8 and -3 at 15,
  // with the line break counted as one byte.
  EXPECT_EQ(bytes.substr(handler.offsets[0], 2), "12");
  EXPECT_EQ(bytes.substr(handler.offsets[1], 2), "-3");
}

struct BadRow {
  const char* what;
  // A view made from an sv literal carries its length, so the row with a NUL byte keeps what
  // follows it; a const char* would end there.
  std::string_view bytes;
  std::size_t line;
  const char* message_part;
};

TEST(Scanner, RefusesWhatIsNoLayoutFile) {
  using namespace std::string_view_literals;
  const BadRow rows[] = {
      {"an end tag for another element", "<w>\n<a>\n</b>\n</w>"sv, 3, "does not close <a> from line 2"},
      {"an end tag with nothing open", "<w/>\n</w>"sv, 2, "closes nothing"},
      {"an element never closed", "<w>\n<a x=\"1\">\n"sv, 2, "<a> is never closed"},
      {"a duplicated attribute", "<w>\n<a x=\"1\"\n x=\"2\"/></w>"sv, 3, "x appears twice"},
      {"a NUL byte", "<w>\n\0</w>"sv, 2, "control byte"},
      {"an escape byte in a whole block, after one of tabs, returns and line feeds",
       "<w>\r\n"
       "\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n"
       "\t<a x=\"1\"/>\x1b\r\n"
       "\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n\t<a x=\"1\"/>\r\n</w>"sv,
       7, "control byte"},
      {"a comment never closed", "<w>\n<!-- x=\"1\"\n</w>"sv, 2, "comment"},
      {"a value never closed", "<w x=\"1/>\n</w>"sv, 1, "never closed"},
      {"a value without quotes cut off", "<w>\n<a x=1"sv, 2, "never closed"},
      {"'=' and no value before the tag's end", "<w x= />"sv, 1, "has no value"},
      {"an attribute without a value", "<w\n hidden/>"sv, 2, "has no value"},
      {"a tag cut off at the end", "<w x=\"1\""sv, 1, "never closed"},
      {"a lone '<'", "<w> a < b </w>"sv, 1, "starts no tag"},
  };
  for (const BadRow& row : rows) {
    Scanner scanner;
    Recorder recorder;
    const std::string_view bytes = row.bytes;
    const std::optional<ScanError> error = scanner.Scan(bytes, recorder);
    ASSERT_TRUE(error.has_value()) << row.what;
    // The error gives a byte offset, which LineOf turns into a line counted from 1.
    EXPECT_EQ(LineOf(bytes, error->offset), row.line) << row.what;
    EXPECT_NE(error->message.find(row.message_part), std::string::npos) << row.what << ": " << error->message;
  }
}

// Nested `depth` deep: "<a><a>…</a></a>".
std::string Nested(std::size_t depth) {
  // The one-letter name keeps the paths short: 257 levels add up to about 2 × (1 + … + 257) = 66
  // KB, far within the limit on path lengths, so only the nesting limit can refuse them.
  std::string bytes;
  for (std::size_t i = 0; i < depth; ++i) bytes += "<a x=\"1\">";
  for (std::size_t i = 0; i < depth; ++i) bytes += "</a>";
  return bytes;
}

TEST(Scanner, RefusesFilesPastItsLimitsBeforeTheHandlerSeesThem) {
  struct Counter : TagHandler {
    void Open(const StartTag&) override { ++opened; }
    void Close() override {}
    std::size_t opened = 0;
  };
  // One scanner serves all four scans, so a refusal must leave nothing behind that spoils the next
  // one.
  Scanner scanner;
  Counter deepest;
  EXPECT_FALSE(scanner.Scan(Nested(kDeepestNesting), deepest));
  // Exactly 256 levels pass: the limit is itself still accepted.
  EXPECT_EQ(deepest.opened, kDeepestNesting);

  Counter deeper;
  const std::optional<ScanError> error = scanner.Scan(Nested(kDeepestNesting + 1), deeper);
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("nested deeper than 256"), std::string::npos) << error->message;
  EXPECT_EQ(deeper.opened, kDeepestNesting);  // the 257th is never handed on

  // Long names nested deep: 200 levels of a 1,000-byte name are 401 KB of
  // tags, but their paths 1,001 × (1 + … + 200) = 20 MB, past 4 × 401 KB + 1 MiB.
  const std::string name(1000, 'n');
  std::string long_names;
  // The tags come to 200 × (1,002 + 1,003) = 401,000 bytes, which allows 4 × 401,000 + 1,048,576 =
  // 2,652,576 bytes of paths. 72 levels add up to 1,001 × 2,628 = 2,630,628 and 73 to 2,703,701,
  // so the refusal falls well before the 200th element. The nesting limit of 256 plays no part.
  for (int i = 0; i < 200; ++i) long_names += "<" + name + ">";
  for (int i = 0; i < 200; ++i) long_names += "</" + name + ">";
  Counter some;
  const std::optional<ScanError> paths = scanner.Scan(long_names, some);
  ASSERT_TRUE(paths);
  EXPECT_NE(paths->message.find("element paths longer in all than 4 times the file"), std::string::npos)
      << paths->message;
  EXPECT_LT(some.opened, 200u);

  // One byte too many is refused before a byte is looked at (a NUL would
  // be found otherwise).
  const std::string large(kLargestFile + 1, '\0');
  Counter none;
  const std::optional<ScanError> size = scanner.Scan(large, none);
  ASSERT_TRUE(size);
  EXPECT_NE(size->message.find("larger than 64 MiB"), std::string::npos) << size->message;
}

}  // namespace
}  // namespace layout
