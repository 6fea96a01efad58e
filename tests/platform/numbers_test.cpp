// The number readers against the C library itself: the same values and the same extent, in the
// C locale, and unchanged under a locale whose decimal point is a comma.
#include "korv/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "korv/environment.h"
#include "korv/file_system.h"
#include "support/files.h"

namespace {

namespace Numbers = Zanth::Numbers;

// The C library's readers, the oracle of these tests. On Windows, atof and sscanf of the system's
// C run-time read neither hexadecimal forms nor infinities; MinGW's readers follow the C standard.
#ifdef _WIN32
double CStrtod(const char* text, char** end) { return __mingw_strtod(text, end); }
double CAtof(const char* text) { return __mingw_strtod(text, nullptr); }
#define CSscanf __mingw_sscanf
#else
double CStrtod(const char* text, char** end) { return std::strtod(text, end); }
double CAtof(const char* text) { return std::atof(text); }
#define CSscanf std::sscanf
#endif

// Texts that the C library reads alike through strtod and "%le". The texts that a number only
// begins ("0x", "1e", "infin") are read apart, below, since scan formats differ on them.
const char* const kRealTexts[] = {
    "42",
    "-17.25",
    "+3.5e2",
    ".5",
    "5.",
    "1.5e3mm",
    "0x1A",
    "0x1p4",
    "-0x10",
    "0X1.8P1",
    "0x.8",
    "0x1p",
    "inf",
    "-Infinity",
    "INFx",
    "nan",
    "-NaN(1a_b)",
    "nan(",
    "1e400",
    "-1e400",
    "1e-400",
    "2.5e-324",
    "1e-320",
    "0x1p-1080",
    "0x1p1024",
    "1e99999999999",
    "\v42",
    "\f42",
    "\r42",
    " \t\n-7",
    "1,5",
    "+-5",
    "-+5",
    "--5",
    ".",
    "-.e1",
    "",
    "   ",
    "x1",
    "\xC2\xA0"
    "5",
    "00x5",
    "1.7976931348623159e308",
};

// Texts for "%d", "%u" and strtol, within the range of an int.
const char* const kIntegerTexts[] = {
    "42",
    " \v\f\r42",
    "-5",
    "+5x",
    "-0",
    "2147483647",
    "-2147483648",
    "0x10",
    "+-5",
    "- 5",
    "",
    "x",
    "12.9",
    "\xC2\xA0"
    "5",
    "007",
};

void ExpectSameReal(double ours, double theirs, const char* text) {
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  } else {
    EXPECT_EQ(ours, theirs) << '"' << text << '"';
  }
  EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << '"' << text << '"';
}

// A text that is no number reads as zero, whose sign the C standard leaves to each library
// (MinGW's readers keep a minus sign that glibc's drop): ours drop it.
void ExpectSameRealOrNone(double ours, double theirs, bool converted, const char* text) {
  if (converted) {
    ExpectSameReal(ours, theirs, text);
  } else {
    EXPECT_EQ(ours, 0.0) << '"' << text << '"';
    EXPECT_EQ(theirs, 0.0) << '"' << text << '"';
    EXPECT_FALSE(std::signbit(ours)) << '"' << text << '"';
  }
}

// What the readers make of each of kRealTexts.
struct Reading {
  Numbers::Real real;
  bool scanned = false;
  double scannedValue = -1;
};

std::vector<Reading> ReadRealTexts() {
  std::vector<Reading> readings;
  for (const char* text : kRealTexts) {
    Reading reading{Numbers::ReadReal(text)};
    reading.scanned = Numbers::ScanReal(text, &reading.scannedValue);
    readings.push_back(reading);
  }
  return readings;
}

// The readings against strtod, atof and sscanf with "%le" of the C library in its present locale.
void ExpectAsTheCLibrary(const std::vector<Reading>& readings) {
  for (std::size_t i = 0; i < std::size(kRealTexts); ++i) {
    const char* text = kRealTexts[i];
    const Reading& ours = readings[i];
    char* end = nullptr;
    const double theirs = CStrtod(text, &end);
    const bool converted = end != text;
    ExpectSameRealOrNone(ours.real.value, theirs, converted, text);
    EXPECT_EQ(ours.real.consumed, static_cast<std::size_t>(end - text)) << '"' << text << '"';
    ExpectSameRealOrNone(ours.real.value, CAtof(text), converted, text);
    double scanned = -1;
    EXPECT_EQ(ours.scanned, CSscanf(text, "%le", &scanned) == 1) << '"' << text << '"';
    ExpectSameReal(ours.scannedValue, scanned, text);
  }
}

// Each of kIntegerTexts against strtol, and sscanf with "%d" and "%u".
void ExpectIntegersAsTheCLibrary() {
  for (const char* text : kIntegerTexts) {
    char* end = nullptr;
    const long theirs = std::strtol(text, &end, 10);
    const Numbers::Integer ours = Numbers::ReadInteger(text);
    const auto magnitude = static_cast<long>(ours.magnitude);
    EXPECT_EQ(ours.negative ? -magnitude : magnitude, theirs) << '"' << text << '"';
    EXPECT_EQ(ours.consumed, static_cast<std::size_t>(end - text)) << '"' << text << '"';

    int scanned = -1, read = -1;
    EXPECT_EQ(Numbers::ScanInt(text, &read), CSscanf(text, "%d", &scanned) == 1) << text;
    EXPECT_EQ(read, scanned) << '"' << text << '"';
    unsigned scannedUnsigned = 1, readUnsigned = 1;
    EXPECT_EQ(Numbers::ScanUnsigned(text, &readUnsigned),
              CSscanf(text, "%u", &scannedUnsigned) == 1)
        << text;
    EXPECT_EQ(readUnsigned, scannedUnsigned) << '"' << text << '"';
  }
}

TEST(Numbers, ReadAsTheCLibraryReadsThem) {
  ExpectAsTheCLibrary(ReadRealTexts());
  ExpectIntegersAsTheCLibrary();
}

TEST(Numbers, ABegunNumberReadsWhatStrtodReads) {
  const struct {
    const char* text;
    double value;
    std::size_t consumed;
  } cases[] = {
      {"0x", 0, 1}, {"-0xg", -0.0, 2}, {"1e", 1, 1}, {"2e+", 2, 1}, {"infin", INFINITY, 3}};
  for (const auto& c : cases) {
    char* end = nullptr;
    EXPECT_EQ(CStrtod(c.text, &end), c.value) << c.text;
    EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.consumed) << c.text;
    const Numbers::Real read = Numbers::ReadReal(c.text);
    ExpectSameReal(read.value, c.value, c.text);
    EXPECT_EQ(read.consumed, c.consumed) << c.text;
    double scanned = -1;
    EXPECT_TRUE(Numbers::ScanReal(c.text, &scanned)) << c.text;
  }
}

TEST(Numbers, IntegersInEveryBaseAndBeyondTheirRange) {
  const struct {
    const char* text;
    int base;
    unsigned long long magnitude;
    bool negative;
    std::size_t consumed;
  } cases[] = {
      {"0x1F", 0, 31, false, 4},  {"017", 0, 15, false, 3},
      {"0xg", 0, 0, false, 1},    {"-0X10", 16, 16, true, 5},
      {"zz", 36, 1295, false, 2}, {"12", 1, 0, false, 0},
      {"19", 8, 1, false, 1},     {"99999999999999999999999", 10, ULLONG_MAX, false, 23},
  };
  for (const auto& c : cases) {
    const Numbers::Integer read = Numbers::ReadInteger(c.text, c.base);
    EXPECT_EQ(read.magnitude, c.magnitude) << c.text;
    EXPECT_EQ(read.negative, c.negative) << c.text;
    EXPECT_EQ(read.consumed, c.consumed) << c.text;
  }
  // Beyond the scanned type the C library's result is undefined; these read no number.
  int integer = 7;
  unsigned natural = 7;
  EXPECT_FALSE(Numbers::ScanInt("2147483648", &integer));
  EXPECT_FALSE(Numbers::ScanInt("-2147483649", &integer));
  EXPECT_FALSE(Numbers::ScanUnsigned("4294967296", &natural));
  EXPECT_FALSE(Numbers::ScanUnsigned("-4294967296", &natural));
  EXPECT_EQ(integer, 7);
  EXPECT_EQ(natural, 7U);
  EXPECT_TRUE(Numbers::ScanUnsigned("-4294967295", &natural));
  EXPECT_EQ(natural, 1U);
}

// A locale whose decimal point is a comma, for the C library of this process; made from the
// system's locale sources when none is installed.
bool UseCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
  }
#ifndef _WIN32
  const std::string folder = test::TempPath("locales");
  CFI_spawn("mkdir", {"-p", folder.c_str()});
  CFI_spawn("localedef", {"-c", "-i", "de_DE", "-f", "UTF-8", (folder + "/de_DE.UTF-8").c_str()});
  ENV_set_variable("LOCPATH", folder.c_str());
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
#else
  return false;
#endif
}

TEST(Numbers, TheDecimalPointIsAPointUnderEveryLocale) {
  if (!UseCommaLocale()) GTEST_SKIP() << "this system can make no locale with a decimal comma";
  ASSERT_EQ(CStrtod("1,5", nullptr), 1.5) << "the C library reads the locale's comma";
  const Numbers::Real point = Numbers::ReadReal("1.5");
  EXPECT_EQ(point.value, 1.5);
  EXPECT_EQ(point.consumed, 3U);
  const Numbers::Real comma = Numbers::ReadReal("1,5");
  EXPECT_EQ(comma.value, 1);
  EXPECT_EQ(comma.consumed, 1U);
  const std::vector<Reading> underComma = ReadRealTexts();
  std::setlocale(LC_NUMERIC, "C");
  ExpectAsTheCLibrary(underComma);
}

TEST(NumbersThread, ReadersServeSeveralThreadsAtOnce) {
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([] {
      for (int round = 0; round < 200; ++round) {
        for (const char* text : kRealTexts) {
          const Numbers::Real read = Numbers::ReadReal(text);
          char* end = nullptr;
          const double theirs = CStrtod(text, &end);
          const bool same = std::isnan(theirs) ? std::isnan(read.value) : read.value == theirs;
          ASSERT_TRUE(same && read.consumed == static_cast<std::size_t>(end - text)) << text;
        }
        int value = 0;
        ASSERT_TRUE(Numbers::ScanInt(" -2147483648", &value) && value == -2147483648LL);
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
}

}  // namespace
