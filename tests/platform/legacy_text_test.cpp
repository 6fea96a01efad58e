#include "korv/legacy_text.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct Written {
  std::string line;
  int position;
  int status;
};

Written Reals(std::vector<double> values, int decimals, int width, int limit, int position = 0) {
  std::string line(200, ' ');
  const int n = static_cast<int>(values.size());
  int status = -1;
  xlsfs(values.data(), &n, &decimals, &width, &limit, &position, line.data(), &status);
  return {line.substr(0, line.find_last_not_of(' ') + 1), position, status};
}

TEST(LegacyText, RealsAreFixedWithTrailingZerosAndCommas) {
  const struct {
    std::vector<double> values;
    int decimals, width;
    const char* text;
    int status;
  } cases[] = {
      {{1, 2.5, -3}, 4, 10, "1.0000,2.5000,-3.0000", kNumberFits},
      {{-0.00001, -0.0}, 4, 10, "0.0000,0.0000", kNumberFits},  // no sign on a zero
      {{123456.789}, 4, 10, "123456.789", kNumberShortened},    // loses decimals first
      {{-123456789.4}, 4, 10, "-123456789", kNumberShortened},  // down to none
      {{12345678901.0}, 4, 10, "**********", kNumberShortened},
      {{std::nan(""), 1}, 2, 4, "****,1.00", kNumberShortened},
      {{0.5}, 0, 4, "0", kNumberFits},
  };
  for (const auto& c : cases) {
    const Written written = Reals(c.values, c.decimals, c.width, 120);
    EXPECT_EQ(written.line, c.text);
    EXPECT_EQ(written.position, static_cast<int>(written.line.size()));
    EXPECT_EQ(written.status, c.status) << c.text;
  }
}

TEST(LegacyText, TheLimitIsInclusiveAndNothingIsWrittenPastIt) {
  // "GOTO/" holds 5; three values of 6 characters and two commas end at 25.
  EXPECT_EQ(Reals({1, 2, 3}, 4, 10, 25, 5).status, kNumberFits);
  const Written past = Reals({1, 2, 3}, 4, 10, 24, 5);
  EXPECT_EQ(past.status, kNumberPastLimit);
  EXPECT_EQ(past.position, 18);
  EXPECT_EQ(past.line, "     1.0000,2.0000");
  // A shortened value before the limit is outranked.
  EXPECT_EQ(Reals({123456.789, 1}, 4, 10, 12).status, kNumberPastLimit);

  std::string line(12, ' ');
  int position = 2, status = -1;
  const double value = -2.25;
  const int decimals = 3, width = 10, limit = 12;
  xlfs2(&value, &decimals, &width, &limit, &position, line.data(), &status);
  EXPECT_EQ(line, "  -2.250    ");
  EXPECT_EQ(position, 8);
}

TEST(LegacyText, FieldsAreRightJustifiedAndOverwrittenWhole) {
  std::string line = "abcdefghij";
  const int value = -42, width = 5, offset = 1;
  xlisr(&value, &width, &offset, line.data());
  EXPECT_EQ(line, "a  -42ghij");
  const int wide = 123456;
  xlisr(&wide, &width, &offset, line.data());
  EXPECT_EQ(line, "a*****ghij");
  const int eight = 8, sequence = 12;
  xlic(&sequence, &eight, line.data());
  EXPECT_EQ(line, "      12ij");

  int length = 0, kept = 0, status = -1;
  const double real = 3.14159;
  const int decimals = 3, field = 8, position = 1;
  xlrsr(&real, &decimals, &field, &position, line.data(), &length, &kept, &status);
  EXPECT_EQ(line, "    3.142j");
  EXPECT_EQ(length, 5);
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(status, kNumberFits);
}

TEST(LegacyText, CharactersMoveAndCompare) {
  char target[12] = "HEAD";
  int length = 4;
  const int three = 3;
  mcat(&three, "XYZW", target, &length);
  EXPECT_EQ(std::string_view(target, length), "HEADXYZ");

  const int one = 1, five = 5, two = 2;
  EXPECT_EQ(cmbytu(&three, "xgoto", &two, "GOT", &one), 0);
  EXPECT_EQ(cmbytu(&three, "xgoto", &one, "GOT", &one), 1);

  int code = 0;
  xlsa("aB\xE9", &two, &code);
  EXPECT_EQ(code, 0xE9);
  const int zero = 0;
  xlsau("aB", &zero, &code);
  EXPECT_EQ(code, 'A');
  xlas(target, &zero, &code);
  EXPECT_EQ(target[0], 'A');

  char overlap[] = "0123456789";
  movch(&five, overlap, &zero, overlap, &two);  // overlapping ranges copy as if through a buffer
  EXPECT_STREQ(overlap, "0101234789");
  std::int32_t ints[4] = {1, 2, 3, 4};
  movi(&three, ints + 1, ints);
  EXPECT_THAT(ints, testing::ElementsAre(2, 3, 4, 4));
  double reals[3] = {1, 2, 3};
  movf(&two, reals, reals + 1);
  EXPECT_THAT(reals, testing::ElementsAre(1, 1, 2));
}

TEST(LegacyText, BitFieldsCountFromTheLowestBit) {
  std::int32_t word = 0;
  const int position = 8, width = 3, value = 13;  // only the low three bits are stored
  mbtin(&word, &position, &width, &value);
  EXPECT_EQ(word, 5 << 8);
  EXPECT_EQ(mbtex(&word, &position, &width), 5);
  const int bit = 10, high = 31, top = 30, wide = 8;
  EXPECT_EQ(mbtts(&word, &bit), 1);
  mbtcl(&word, &bit);
  EXPECT_EQ(word, 1 << 8);

  std::int32_t header = static_cast<std::int32_t>(0x80001234u);
  EXPECT_EQ(mbtts(&header, &high), 1);
  mbtcl(&header, &high);
  EXPECT_EQ(header, 0x1234);
  // A field that runs past bit 31 ends there.
  std::int32_t all = -1;
  EXPECT_EQ(mbtex(&all, &top, &wide), 3);
}

}  // namespace
