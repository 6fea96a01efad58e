#include "korv/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "korv/ustring.h"

namespace {

using Zanth::Format;

// Where the C library's printf is known to leave the standard: MinGW's puts a space before an
// unsigned number, and prints nothing for "%#.0o" of zero. The standard's answers for those are
// checked on their own below.
bool PrintfLeavesTheStandard(const std::string& format, long long value) {
  const std::string spaced = "% u";
  const std::string octal = "%#.0o";
  char unsigned_text[8];
  char octal_zero[8];
  std::snprintf(unsigned_text, sizeof unsigned_text, spaced.c_str(), 1U);
  std::snprintf(octal_zero, sizeof octal_zero, octal.c_str(), 0U);
  const bool unsigned_conversion = format.find_last_of("uxXo") == format.size() - 1;
  return (unsigned_text[0] == ' ' && unsigned_conversion &&
          format.find(' ') != std::string::npos) ||
         (octal_zero[0] == '\0' && format.ends_with(".0o") &&
          format.find('#') != std::string::npos && value == 0);
}

template <class T>
void ExpectLikePrintf(std::string_view letters, std::initializer_list<T> values) {
  for (const char* flags : {"", "-", "+", " ", "0", "#", "+0", "-#"}) {
    for (const char* field : {"", "12", ".0", ".3", "12.5", ".17"}) {
      for (const char letter : letters) {
        const std::string format = std::string("%") + flags + field + letter;
        for (const T value : values) {
          if constexpr (std::is_integral_v<T>) {
            if (PrintfLeavesTheStandard(format, value)) continue;
          }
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

TEST(Format, UnsignedNumbersTakeNoSpaceAndAnOctalZeroShowsItsDigit) {
  const struct {
    const char* format;
    unsigned value;
    const char* text;
  } cases[] = {{"% u", 0, "0"},   {"% x", 4711, "1267"}, {"% 5o", 8, "   10"},
               {"%#.0o", 0, "0"}, {"%-#.0o", 0, "0"},    {"%#.0x", 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.value), c.text) << c.format;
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

TEST(Format, RealsInHexadecimalAreWrittenAsTheCLibraryWritesThem) {
  const struct {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"%a", 1.0, "0x1p+0"},
      {"%A", -3.0, "-0X1.8P+1"},
      {"%.0a", 1.5, "0x2p+0"},
      {"%.3a", 0.1, "0x1.99ap-4"},
      {"%#.0a", 1.0, "0x1.p+0"},
      {"%+a", 2.0, "+0x1p+1"},
      {"% a", 0.5, " 0x1p-1"},
      {"%012a", -1.0, "-0x000001p+0"},
      {"%-12a|", 1.0, "0x1p+0      |"},
      {"%a", 0.0, "0x0p+0"},
      {"%a", -0.0, "-0x0p+0"},
      {"%a", 5e-324, "0x0.0000000000001p-1022"},
      {"%012a", HUGE_VAL, "         inf"},
      {"%A", std::nan(""), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.value), c.text) << c.format;
  // %A stays a text for a text.
  EXPECT_EQ(Format("%A", "a"), "a");
}

TEST(Format, MistakesAreHarmless) {
  EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(Format("%s %d %n %y %s 100%% %", 1, "a"), "1 a %n %y %s 100% %");
  EXPECT_EQ(Format("%-10u|", 1ULL << 40), "1099511627776|");
  EXPECT_LE(Format("%99999999999d", 1).size(), 1u << 16);
}

std::string FromVariadic(const char* format, ...) {
  Zanth::VaArguments arguments;
  va_start(arguments.list, format);
  std::string text = Zanth::FormatVaList(format, arguments);
  va_end(arguments.list);
  return text;
}

TEST(Format, VariadicArgumentsAreReadAsTheirConversionsSay) {
  // Each conversion takes its argument in the width that its length modifier gives, so the ones
  // after it line up whatever was passed before.
  signed char small = -2;
  short shortNumber = -300;
  long long big = -(1LL << 40);
  std::size_t size = std::size_t{1} << 40;
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {FromVariadic("%d|%s|%5.2f|%c", 7, "tool", 2.5, 'x'), "7|tool| 2.50|x"},
      {FromVariadic("%hhd %hhx %hd %hu", small, 300, shortNumber, 70000), "-2 2c -300 4464"},
      {FromVariadic("%lld %zu %ld %s", big, size, -5L, "after"),
       "-1099511627776 1099511627776 -5 after"},
      {FromVariadic("[%*d][%-*.*s]", 4, 12, 5, 2, "abc"), "[  12][ab   ]"},
      {FromVariadic("%Lf %e %s", 1.5L, 1e-5, "on"), "1.500000 1.000000e-05 on"},
      {FromVariadic("100%% %n%s", static_cast<int*>(nullptr), "kept"), "100% %nkept"},
      {FromVariadic("%s", static_cast<const char*>(nullptr)), "(null)"},
      // The C library's other names for the 64-bit length.
      {FromVariadic("%qd %Lu %s", big, 1ULL << 40, "after"), "-1099511627776 1099511627776 after"},
      {FromVariadic("%a|%.1A|%s", 1.0, 0.5, "after"), "0x1p+0|0X1.0P-1|after"},
      // Wide texts and characters in UTF-8; a precision never splits a character.
      {FromVariadic("%ls|%lc|%.3ls|%5ls|%s", L"n\u00e9\U0001F600", static_cast<std::wint_t>(0x20AC),
                    L"\u00e9\u00e9", L"ab", "after"),
       "n\u00e9\U0001F600|\u20AC|\u00e9|   ab|after"},
      {FromVariadic("%ls", static_cast<const wchar_t*>(nullptr)), "(null)"},
      // A null wide character is written as nothing, and what follows it stays.
      {FromVariadic("[%lc]%s", static_cast<std::wint_t>(0), "after"), "[]after"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Format, AWideTextWithAPrecisionIsReadOnlyAsFarAsItsBytesFit) {
  // Without a terminator, as for a narrow text: nothing past the characters whose bytes are
  // written, or the one that no longer fits, is read.
  const auto wide = std::make_unique<wchar_t[]>(2);
  wide[0] = L'a';
  wide[1] = L'\u00e9';
  EXPECT_EQ(FromVariadic("%.3ls|%.2ls|%.*ls|%s", wide.get(), wide.get(), 1, wide.get(), "after"),
            "a\u00e9|a|a|after");
}

TEST(FormatThread, VariadicArgumentsAreReadOnSeveralThreadsAtOnce) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([i] {
      for (int round = 0; round < 2000; ++round) {
        const std::string text = FromVariadic("%d:%s:%.1f:%lld", i, "t", 0.5 * i, 1LL << 40);
        ASSERT_EQ(text, Format("%d:t:%.1f:1099511627776", i, 0.5 * i));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace
