#include "korv/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "korv/ustring.h"

namespace {

using Zanth::Format;

template <class T>
void ExpectLikePrintf(std::string_view letters, std::initializer_list<T> values) {
  for (const char* flags : {"", "-", "+", " ", "0", "#", "+0", "-#"}) {
    for (const char* field : {"", "12", ".0", ".3", "12.5", ".17"}) {
      for (const char letter : letters) {
        const std::string format = std::string("%") + flags + field + letter;
        for (const T value : values) {
          char expected[512];
          std::snprintf(expected, sizeof expected, format.c_str(), value);
          EXPECT_EQ(Format(format.c_str(), value), expected) << format;
        }
      }
    }
  }
}

TEST(Format, NumbersAgreeWithPrintf) {
  ExpectLikePrintf("diuxXo", {0, 1, -1, 4711, INT_MIN, INT_MAX});
  ExpectLikePrintf("feEgG", {0.0, -0.0, 0.5, 2.5, -1234.5678, 1e-5, 1e6, 1e300, HUGE_VAL});
}

TEST(Format, TextsAreCutAndPaddedByWholeCharacters) {
  const Zanth::UString text = "né";
  EXPECT_EQ(Format("[%4U][%-4s][%.2s][%A]", text, text, text, "x"), "[  né][né ][n][x]");
  const char unterminated[] = {'a', 'b', 'c'};
  EXPECT_EQ(Format("%.*s", 3, unterminated), "abc");
  // An invalid byte is a character of its own: a cut keeps it, and it takes a column.
  EXPECT_EQ(Format("[%.1s][%.2s]", "\xF8x", "\xE2\x82\xAC"), "[\xF8][]");
  EXPECT_EQ(Format("[%3U]", Zanth::UString("\x80")), "[  \x80]");
}

TEST(Format, MistakesAreHarmless) {
  EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(Format("%s %d %n %y %s 100%% %", 1, "a"), "1 a %n %y %s 100% %");
  EXPECT_EQ(Format("%-10u|", 1ULL << 40), "1099511627776|");
  EXPECT_LE(Format("%99999999999d", 1).size(), 1u << 16);
}

}  // namespace
