/*
 * Checks three independent functions on statement lines held as EDIT_line_s, a text with a count:
 * ed48 replaces text, ed220n tells NURBS statements apart, and ed41 lists a line with its number
 * and marker on the listing device.
 */
#include "qelutils/clfile/clsf_lines.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "listing.h"
#include "qelutils/vaziver/listing_device.h"
#include "slot_text.h"

namespace {

std::string Text(const EDIT_line_s& line) { return std::string(line.chars, line.length); }

// Each occurrence is replaced, but `changed` is a flag and not a count: "a-A-a" has three and
// gives 1. The result ends at 132 characters: 130 and "1234" would make 134, so "12" remains. An
// empty search text changes nothing.
TEST(ClsfLines, TextIsReplacedInAnyCaseWithinTheWidth) {
  const struct {
    std::string text, find, replace, result;
    int changed;
  } cases[] = {
      {"GOTO/1,2,3", "goto", "FROM", "FROM/1,2,3", 1},
      {"a-A-a", "A", "bb", "bb-bb-bb", 1},
      {"GOTO/1", "", "X", "GOTO/1", 0},
      {"GOTO/1", "CIRCLE", "X", "GOTO/1", 0},
      {std::string(130, 'x') + "ab", "AB", "1234", std::string(130, 'x') + "12", 1},
  };
  for (const auto& c : cases) {
    const EDIT_line_s text = test::CountedLine(c.text), find = test::CountedLine(c.find),
                      replace = test::CountedLine(c.replace);
    EDIT_line_s result{};
    int changed = -1;
    ed48(&text, &find, &replace, &result, &changed);
    EXPECT_EQ(Text(result), c.result) << c.text;
    EXPECT_EQ(changed, c.changed) << c.text;
  }
  // The result may be the text itself.
  EDIT_line_s text = test::CountedLine("abc"), find = test::CountedLine("B"),
              replace = test::CountedLine("xyz");
  int changed = 0;
  // The replacement is longer than what it replaces, so ed48 must not write over characters it has
  // yet to read.
  ed48(&text, &find, &replace, &text, &changed);
  EXPECT_EQ(Text(text), "axyzc");
}

// The position counts from 1 and lies behind the slash: in "  KNOT/0,1" the slash is character 7,
// which gives 8. " END-OF-PATH" has 12 characters and no slash, so its position is 13, past the
// end.
TEST(ClsfLines, NurbsStatementsAreKnownByTheirWord) {
  const struct {
    const char* line;
    int kind, position;
  } cases[] = {{"  KNOT/0,1", kNurbsStatement, 8},
               {"CNTRL/1,2,3", kNurbsStatement, 7},
               {"NURBS/", kNurbsStatement, 7},
               {" END-OF-PATH", kNurbsEndOfPath, 13},
               {"GOTO/1,2,3", kNurbsOther, 1}};
  for (const auto& c : cases) {
    const EDIT_line_s line = test::CountedLine(c.line);
    int kind = -1, position = -1;
    ed220n(&line, &kind, &position);
    EXPECT_EQ(kind, c.kind) << c.line;
    EXPECT_EQ(position, c.position) << c.line;
  }
}

TEST(ClsfLines, ALineIsListedWithItsNumberAndMarker) {
  const std::string listing = test::ListFile(
      [](FSPEC*) {
        const EDIT_line_s line = test::CountedLine("GOTO/1,2,3");
        // The number takes eight columns and the marker three, so the text starts after 11 columns
        // plus the indent: 13 for an indent of 2 and 51 for 40. The number 0 leaves its columns
        // blank.
        const int marked = 1, plain = 0, no_indent = 0, indent = 2, deep = 40;
        const double number = 120, none = 0;
        int status = -1;
        ed41(&marked, &line, &number, &no_indent, &status);
        EXPECT_EQ(status, 0);
        ed41(&plain, &line, &none, &indent, &status);
        // At most 162 characters: the text loses what does not fit.
        const EDIT_line_s wide = test::CountedLine(std::string(132, 'w'));
        ed41(&plain, &wide, &number, &deep, &status);
        g511();
        return 0;
      },
      "");
  EXPECT_THAT(listing, testing::StartsWith("     120 * GOTO/1,2,3\n" + std::string(13, ' ') +
                                           "GOTO/1,2,3\n     120" + std::string(43, ' ') + "w"));
  EXPECT_EQ(std::ranges::count(listing, 'w'), 162 - 51);
}

TEST(ClsfLines, ANumberTooLargeForItsColumnsListsAsTheOverflowField) {
  const std::string listing = test::ListFile(
      [](FSPEC*) {
        const EDIT_line_s line = test::CountedLine("X");
        const int plain = 0, no_indent = 0;
        int status = -1;
        // 99999999.4 comes down to eight digits and fits. 3e9 exceeds a signed 32-bit integer,
        // 1e19 a signed 64-bit one, and HUGE_VAL is infinite, so the size has to be tested before
        // a conversion to an integer.
        for (const double number : {99999999.4, 123456789.0, 3e9, 1e19, 1e30, HUGE_VAL}) {
          ed41(&plain, &line, &number, &no_indent, &status);
        }
        g511();
        return 0;
      },
      "");
  std::string expected = "99999999   X\n";
  for (int overflowing = 0; overflowing < 5; ++overflowing) expected += "********   X\n";
  EXPECT_EQ(listing, expected);
}

}  // namespace
