/*
 * Checks text helpers for dialog lines, counted strings, comparison by number, blanks, names,
 * wildcards and number formatting, and the routing of legacy error reports. Most tests run a table
 * of cases through one loop. Many of the functions take writable characters or pointers to int, so
 * the literals are first copied into strings or arrays. A counted string is an int with the length
 * in bytes, followed by the characters.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "korv/file_errors.h"
#include "korv/legacy_report.h"
#include "qelutils/clfile/wildcard.h"
#include "qelutils/core/dlog_lines.h"
#include "qelutils/core/qel_string.h"
#include "qelutils/core/qelerr.h"
#include "support/errors.h"
#include "support/fakes/error_sink.h"

namespace {

using namespace Zanth;
using Lines = std::vector<UString>;
using testing::ElementsAre;

TEST(DialogLines, TheTwoFormsSplitAndJoinInTheirOwnWays) {
  // The plain form keeps the carriage return and drops an empty last line. The record form cuts
  // the carriage return and keeps that line, so nine line feeds give 9 plain lines but 10 records.
  // It also trims "b \t" to "b" at the end of the text, yet keeps the blank after "Größe". A
  // single empty record joins to ";".
  const struct {
    const char* text;
    Lines plain;
    Lines records;
    const char* records_joined;
  } cases[] = {
      {"Größe \r\n図面\r\n", {"Größe \r", "図面\r"}, {"Größe ", "図面", ""}, "Größe \n図面\n"},
      {"a\nb \t", {"a", "b \t"}, {"a", "b"}, "a\nb"},
      {"", {}, {""}, ";"},
      {"\n\n\n\n\n\n\n\n\n", Lines(9), Lines(10), "\n\n\n\n\n\n\n\n\n"},
  };
  const std::size_t blocks = SM_ask_live_blocks(SM_PERSISTENT_AREA);
  // One text serves every case and is freed once at the end, so the block count also shows whether
  // joining into an existing text loses memory.
  TEXT_s* joined = nullptr;
  for (const auto& c : cases) {
    char** plain = nullptr;
    std::string source = c.text;
    int count = DLOG_split_string_into_lines(source.data(), &plain);
    EXPECT_EQ(Lines(plain, plain + count), c.plain);
    EXPECT_EQ(plain[count], nullptr);
    char* string = nullptr;
    DLOG_combine_lines_into_string(plain, count, &string);
    EXPECT_EQ(string, UString::join(c.plain, "\n"));
    // Plain lines are separate blocks and must be freed before the array that points to them.
    std::for_each_n(plain, count, SM_free);
    SM_free(plain);
    SM_free(string);

    TEXT_s** records = nullptr;
    count = DLOG_split_string_into_lines_iti(TextPtr(TEXT_init_string(c.text)).get(), &records);
    EXPECT_EQ(Lines(records, records + count), c.records);
    DLOG_combine_lines_into_string_iti(records, count, &joined);
    EXPECT_STREQ(TEXT_ask_chars(joined), c.records_joined);
    DLOG_free_multi_line_text_iti(records);

    UString text;
    DLOG_combine_lines_into_string_iti(c.records, &text);
    EXPECT_EQ(text, c.records_joined);
  }
  TEXT_free(joined);
  EXPECT_EQ(SM_ask_live_blocks(SM_PERSISTENT_AREA), blocks);
}

TEST(QelString, ConvertsToAndFromCountedStrings) {
  int counted[4] = {};
  char text[8] = "x";
  // The word has five characters but seven bytes in UTF-8, as ö and ß take two each.
  CStringToQELString("Größe", counted);
  EXPECT_EQ(counted[0], 7);
  // The first 4 bytes are G, r and the two of ö, so the cut falls between characters.
  QEL_STRING_qel_to_c(text, counted + 1, 4);
  EXPECT_STREQ(text, "Grö");
  // This length is far beyond both buffers, and the answer is an empty text, not a partial copy.
  QEL_STRING_qel_to_c(text, counted + 1, 3469);
  EXPECT_STREQ(text, "");

  QEL_STRING_c_to_qel(counted, "");
  EXPECT_EQ(counted[0], 0);
  // An empty string has length 0 but still gets one blank in its character area, over the bytes
  // left from before.
  EXPECT_STREQ(reinterpret_cast<const char*>(counted + 1), " ");
}

TEST(QelString, ComparesNumbersByValue) {
  // 4294967296 would wrap to 0 in 32 bits, and the twenty-digit pair doesn't fit in 64. In "a01b"
  // and "a1c" the numbers are equal, so the letter after them decides.
  const std::pair<const char*, const char*> ascending[] = {
      {"file2", "file10"},   {"a", "ab"},     {"a", "aé"},
      {"a0", "a4294967296"}, {"a01b", "a1c"}, {"99999999999999999998", "99999999999999999999"},
  };
  for (const auto& [low, high] : ascending) {
    std::string a = low, b = high;
    EXPECT_LT(QEL_STRING_compare_num(a.data(), b.data()), 0) << a;
    EXPECT_GT(QEL_STRING_compare_num(b.data(), a.data()), 0) << a;
  }
  char padded[] = "a007", plain[] = "a7", twelve[] = "a12", five[] = "a5";
  EXPECT_EQ(QEL_STRING_compare_num(padded, plain), 0);
  // The result is the difference 12 - 5, not just a sign.
  EXPECT_EQ(QEL_STRING_compare_num(twelve, five), 7);
}

TEST(QelString, EditsBlanksInPlace) {
  const auto edited = [](auto edit, std::string text) {
    // Growing to 16 fills the rest with null characters, which leaves room for padding. Reading
    // back through c_str stops at the first of them.
    text.resize(16);
    edit(text.data());
    return std::string(text.c_str());
  };
  EXPECT_EQ(edited(QEL_STRING_remove_blanks, "  a \tb  "), "a\tb");
  EXPECT_EQ(edited(QEL_STRING_remove_lead_blanks, "  a b "), "a b ");
  EXPECT_EQ(edited(QEL_STRING_remove_end_blanks, " a\t  "), " a\t");
  EXPECT_EQ(edited(QEL_STRING_remove_end_blanks, "  "), "");
  EXPECT_EQ(edited([](char* text) { QEL_STRING_pad_blanks(text, 4); }, "ab"), "ab  ");
  // A width below the present length doesn't cut the text.
  EXPECT_EQ(edited([](char* text) { QEL_STRING_pad_blanks(text, 1); }, "ab"), "ab");
}

TEST(QelString, ChecksNames) {
  // The length counts characters: "é-1_." gives 5 although é takes two bytes, and blanks after a
  // valid name don't count. The two checks differ, as "a~b " has no illegal character and still
  // isn't valid.
  const struct {
    const char* name;
    bool illegal;
    bool valid;
    std::size_t length;
  } cases[] = {
      {"", false, true, 0},      {"é-1_.  ", false, true, 5}, {"ab c", true, false, 2},
      {"a~b ", false, false, 4}, {"#ab", false, false, 3},    {"a#1", true, false, 3},
      {"1ab ", false, false, 4}, {"  ", false, false, 2},
  };
  for (const auto& c : cases) {
    std::size_t length = 99;
    EXPECT_EQ(QEL_STRING_contain_illegal_char(c.name), c.illegal) << c.name;
    EXPECT_EQ(CheckString(c.name, false, &length), c.valid) << c.name;
    EXPECT_EQ(length, c.length) << c.name;
  }

  int field_length = 5;
  for (int digit_start : {0, 1}) {
    int length = 0;
    int valid = 0;
    // The field is five bytes, so the # lies outside it. The length is in bytes here: 1 plus 2 for
    // é makes 3, and a refused name gives the whole field.
    char name[] = "1é  #";
    um0351(reinterpret_cast<int*>(name), &field_length, &digit_start, &length, &valid);
    EXPECT_EQ(valid, digit_start);
    EXPECT_EQ(length, digit_start == 1 ? 3 : 5);
  }
}

TEST(Wildcards, MatchRunsAndWholeCharacters) {
  // A question mark takes one whole character, so é needs one and not two. Trailing blanks of the
  // name don't count, which is why "a?" fails on "a ". Up to 25 stars are accepted.
  const struct {
    std::string pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"", "  ", true},
      {"a*  ", "a", true},
      {"*ab*c", "aabxcc ", true},
      {"*a", "ab", false},
      {"a?c", "aéc", true},
      {"a??c", "aéc", false},
      {"a?", "a ", false},
      {"A", "a", false},
      {"a+", "ab", false},
      {std::string(25, '*'), "x", true},
      {std::string(26, '*'), "x", false},
  };
  for (const auto& c : cases) {
    std::string pattern = c.pattern, name = c.name;
    EXPECT_EQ(QEL_STRING_standard_filter(pattern.data(), name.data()), c.matches) << c.pattern;
  }

  const int rule = 0;
  int pattern_length = 3;
  // With this rule + takes a run and * exactly one character. In "abcd" they take "ab" and "d",
  // while "abc" leaves nothing for the star. The lengths keep "junk" out of the comparison.
  for (int name_length : {3, 4}) {
    int matched = -1;
    char pattern[] = "+c*junk", name[] = "abcdjunk";
    l1021a(reinterpret_cast<int*>(pattern), &pattern_length, reinterpret_cast<int*>(name),
           &name_length, &rule, &matched);
    EXPECT_EQ(matched, name_length == 4 ? 1 : 0);
  }
}

std::string NumberText(double value, int width) {
  std::string text(24, '#');
  // The function changes width to the length it wrote: a request for 3 comes back as 7 for
  // "+1.E+00". It writes no terminator, so the first # left over marks the end.
  xlres(&value, &width, reinterpret_cast<int*>(text.data()));
  EXPECT_EQ(text.find('#'), static_cast<std::size_t>(width));
  return text.substr(0, text.find('#'));
}

TEST(NumberText, CutsDigitsAndSaturates) {
  EXPECT_EQ(NumberText(-1e-31, 10), "+0.000E+00");
  EXPECT_EQ(NumberText(-1234.5, 12), "-1.23450E+03");
  EXPECT_EQ(NumberText(0.05, 10), "+5.000E-02");
  // Digits are cut, not rounded, yet a value within a hair of 10 counts as 10 two lines below.
  EXPECT_EQ(NumberText(1.9999, 3), "+1.E+00");
  EXPECT_EQ(NumberText(0, 99), "+0.00000000000000E+00");
  EXPECT_EQ(NumberText(9.999999999999998, 9), "+1.00E+01");
  EXPECT_EQ(NumberText(2e100, 9), "+9.99E+99");
  EXPECT_EQ(NumberText(-INFINITY, 9), "-9.99E+99");
  EXPECT_EQ(NumberText(NAN, 9), "+9.99E+99");
}

TEST(NumberText, ReadsBackAtEveryExponent) {
  for (int exponent = -29; exponent <= 99; ++exponent) {
    const double scale = std::pow(10.0, exponent);
    // Twelve characters leave five decimals, and cutting can lose almost one unit of the last,
    // hence a tolerance just above 1e-5.
    EXPECT_NEAR(std::stod(NumberText(2.5 * scale, 12)) / scale, 2.5, 1.001e-5) << exponent;
  }
}

TEST(LegacyErrors, GoToTheUserOrToTheRunningProgram) {
  static constexpr CountedString kEmpty("");
  CountedString message("Cannot list it");
  // The length decides what is reported, so only "Cannot list" remains.
  message.length = 11;
  const int file_error = -23;
  const auto report_all = [&] {
    // Of these codes only the last produces a report; 0 and 5 are silent even with a message.
    for (const int code : {0, 5, QELERR_MESSAGE_ONLY}) qelerr(&message, &code);
    qelerr(&kEmpty, &file_error);
  };
  const std::string file_text = Memory::SMPtr<char>(CFI_get_error_text(file_error)).get();

  const test::LogCapture log;
  report_all();
  EXPECT_EQ(log.reports(), "Error -999: Cannot list\nError -23: " + file_text + "\n");

  test::RecordingErrorSink sink;
  // Neither code may produce a call when the message is empty, as the list below shows.
  for (const int silent : {QELERR_MESSAGE_ONLY, INT_MIN}) qelerr(&kEmpty, &silent);
  report_all();
  // From here the running program gets the reports. For a file error it receives the code without
  // the text.
  System::SetLegacyProgramRunning(true);
  report_all();
  EXPECT_THAT(sink.calls, ElementsAre("user -999 Cannot list", "user -23 " + file_text,
                                      "program 1999 0 Cannot list", "program 1999 -23 "));
}

}  // namespace
