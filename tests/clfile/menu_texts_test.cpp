/*
 * Checks the routines that write into menu texts and the formatter xledit. A menu is one counted
 * string of lines, in which a field is the area between a dash mark and the closing "**". The
 * routines find a field by its number, replace its characters without changing the area's width,
 * and answer overflow 1 when the field does not exist or the value does not fit. The tests keep
 * working on one menu, so later checks see what earlier calls wrote.
 */
#include "qelutils/clfile/menu_texts.h"

#include <gmock/gmock.h>

#include <string>

#include "korv/legacy_text.h"

namespace {

Zanth::CountedString<200> Menu() {
  Zanth::CountedString<200> menu;
  // The areas are 10, 8 and 10 characters wide; the widths used in the tests depend on these
  // blanks.
  menu.Assign("Tool -  mill    **\nDepth    --        **\nFeed     --          **\nNo marks");
  return menu;
}

std::string Line(const C_MSG_PTR& menu, int n) {
  std::string text(menu.view());
  // Without a further line break find gives npos, npos + 1 is 0 and nothing is erased, so a number
  // past the end answers the last line.
  for (int i = 1; i < n; ++i) text.erase(0, text.find('\n') + 1);
  return text.substr(0, text.find('\n'));
}

TEST(MenuTexts, NumbersGoIntoTheirAreasOrOverflow) {
  auto menu = Menu();
  int overflow = -1;
  const int depth = 2, feed = 3, none_field = 4, missing = 9;
  const double value = 12.34567, zero = 0.00004, large = 123456.0;
  const int decimals = 2, width = 8, narrow = 3;
  m050(&menu, &depth, &value, &decimals, &width, &overflow);
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(Line(menu, 2), "Depth    --   12.35**");
  // 0.00004 is zero at two decimals, and m060 writes "None" for that.
  m060(&menu, &depth, &zero, &decimals, &width, &overflow);
  EXPECT_EQ(Line(menu, 2), "Depth    --None    **");
  // The number needs more than 3 characters, so the width is filled with plus signs and the rest
  // of the area with blanks.
  m050(&menu, &depth, &large, &decimals, &narrow, &overflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(Line(menu, 2), "Depth    --+++     **");
  const int count = -42, wide = 12;
  m062(&menu, &feed, &count, &width, &overflow);
  EXPECT_EQ(Line(menu, 3), "Feed     ---42       **");
  m051(&menu, &feed, &count, &wide, &overflow);
  EXPECT_EQ(overflow, 1);  // wider than the area
  m051(&menu, &none_field, &count, &width, &overflow);
  EXPECT_EQ(overflow, 1);
  m051(&menu, &missing, &count, &width, &overflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(Line(menu, 4), "No marks");

  // A short line without marks is no field, though the next line's marks lie within reach.
  Zanth::CountedString<200> short_lines;
  short_lines.Assign("Tool\nDepth --      **");
  const int first = 1;
  m051(&short_lines, &first, &count, &narrow, &overflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(std::string(short_lines.view()), "Tool\nDepth --      **");
}

TEST(MenuTexts, TextsAreWrittenCopiedReadAndFormatted) {
  auto menu = Menu();
  int overflow = -1, length = 0;
  // Number 0 reaches the first line, whose mark is a single dash.
  const int tool = 0, depth = 2, feed = 3;
  char value[41];
  m063(&menu, &tool, value, &length, &overflow);
  EXPECT_EQ(std::string(value), "mill");
  // m063 answers the text without the blanks around it; m057 answers the whole area, here 10
  // characters.
  m057(&menu, &tool, value, &length, &overflow);
  EXPECT_EQ(length, 10);
  m052(&menu, &depth, "drill", &overflow);
  EXPECT_EQ(overflow, 0);
  m052(&menu, &depth, "a text too long", &overflow);
  EXPECT_EQ(overflow, 1);
  // The 10 characters "  mill    " go into an area of 8; only blanks are lost, so this is no
  // overflow.
  m055(&menu, &tool, &menu, &depth, &overflow);
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(Line(menu, 2), "Depth    --  mill  **");

  const double rate = 250.5;
  m066(&menu, &feed, "%8.1F mm", &rate, &overflow);
  EXPECT_EQ(overflow, 1);  // eleven characters in an area of ten
  m066(&menu, &feed, "%7.1F mm", &rate, &overflow);
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(Line(menu, 3), "Feed     --  250.5 mm**");
  const int teeth = 4;
  // "%5X" moves to column 5 and does not write five blanks: "4" is padded to three characters,
  // column 4 stays blank and the bar stands in column 5.
  m067(&menu, &feed, "%-3j%5X|", &teeth, &overflow);
  EXPECT_EQ(Line(menu, 3), "Feed     --4   |     **");
  m067(&menu, &feed, "%j %c", &teeth, &overflow);  // a second argument is refused
  EXPECT_EQ(overflow, 1);
  // An integer conversion does not accept the real value.
  m066(&menu, &feed, "%j", &rate, &overflow);
  EXPECT_EQ(overflow, 1);
  // xledit reads "%0-" as a conversion "-" of width 0, so a real conversion follows.
  const std::string kept(menu.view());
  m067(&menu, &feed, "%0-%F", &teeth, &overflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(std::string(menu.view()), kept);
}

TEST(MenuTexts, EditWritesItsConversionsWithinTheLine) {
  char line[30];
  const int width = 30;
  int position = 0;
  const int n = 7, wide = 123456;
  const double real = -0.0001;
  const Zanth::CountedString owner("someone");
  // The tiny negative number is written as 0 without a sign, "%6.3C" right-aligns the first three
  // characters of the text, and a number too wide for its field becomes asterisks.
  xledit(line, "%-4I|%8.0F|%6.3C|%2j", &width, &position, &n, &real, &owner, &wide);
  EXPECT_EQ(std::string(line, position), "7   |       0|   som|**");
  // "%Z" goes on from the position of the last call, 23; column 25 then leaves one blank before
  // "MILL", which ends the line at 29.
  xledit(line, "%Z%25X%4.4A!", &width, &position, "MILLING");
  EXPECT_EQ(std::string(line, position), "7   |       0|   som|** MILL!");
  EXPECT_EQ(position, 29);
  // A null pointer stands for the current time, so only the length and the separators can be
  // checked.
  const int* now = nullptr;
  xledit(line, "%Y %T", &width, &position, now, now);
  EXPECT_EQ(position, 19);
  EXPECT_EQ(line[2], '-');
  EXPECT_EQ(line[13], ':');
  // A day number and the seconds of that day: 12 * 3600 + 61 is 12:01:01.
  const int noon[2] = {1, 12 * 3600 + 61};  // the first day of the year 1
  xledit(line, "%T", &width, &position, noon);
  EXPECT_EQ(std::string(line, position), "12:01:01");
}

}  // namespace
