/*
 * Checks how the index of an array element is written into its title and read back, in bracket,
 * colon, number and letter notation. Tables of cases drive the encoder and the decoder. The
 * encoder takes no numbering argument and follows a shared switch, so a test must set that switch
 * before it encodes; the decoder is told the numbering by its caller. The last test shows that an
 * environment variable outranks the switch.
 */
#include "qelutils/attributes/element_titles.h"

#include <gmock/gmock.h>

#include "korv/environment.h"

namespace {

namespace A = Zanth::Attr;
using Zanth::UString;

// Legacy numbering changes the number and letter notations alone: it writes the index less one,
// and no suffix for index 0. Letters count in base 26 with a as zero, so legacy 27 writes 26 as
// "ba" and legacy 677 writes 676, which is 26 * 26, as "baa".
TEST(ElementTitles, EachNotationEncodesTheIndex) {
  const struct {
    A::ArrayIndexFormat format;
    unsigned index;
    const char* legacy;
    const char* modern;
  } cases[] = {
      {A::ArrayIndexBrackets, 3, "Size[3]", "Size[3]"},
      {A::ArrayIndexColon, 3, "Size:3", "Size:3"},
      {A::ArrayIndexNumber, 3, "Size_2", "Size_3"},
      {A::ArrayIndexLetters, 3, "Size_c", "Size_d"},
      {A::ArrayIndexNumber, 0, "Size", "Size_0"},
      {A::ArrayIndexLetters, 0, "Size", "Size_a"},
      {A::ArrayIndexLetters, 27, "Size_ba", "Size_bb"},
      {A::ArrayIndexLetters, 677, "Size_baa", "Size_bab"},
      {A::ArrayIndexBrackets, 123456789, "Size[123456789]", "Size[123456789]"},
  };
  for (const auto& c : cases) {
    A::SetUseLegacyNumbering(true);
    EXPECT_EQ(A::EncodeArrayElementTitle("Size", c.format, c.index), c.legacy);
    A::SetUseLegacyNumbering(false);
    EXPECT_EQ(A::EncodeArrayElementTitle("Size", c.format, c.index), c.modern);
  }
}

// A failed decode may still write its results. "S[x]" gives the base and leaves the index alone,
// "Size_3x" gives both, and a number out of range gives index 0, so the return value has to be
// looked at first. 4294967297 is 2^32 + 1 and must not wrap round to 1; seven z's stand for 26^7 -
// 1, which does not fit 32 bits either.
TEST(ElementTitles, DecodingReadsTheSuffixOfEachNotation) {
  const struct {
    const char* text;
    A::ArrayIndexFormat format;
    bool legacy;
    bool decodes;
    const char* base;
    unsigned index;
  } cases[] = {
      {"Size[3]", A::ArrayIndexBrackets, false, true, "Size", 3},
      {"S[3", A::ArrayIndexBrackets, false, true, "S", 3},
      {"S[3]x", A::ArrayIndexBrackets, false, true, "S", 3},
      {"S[4294967297]", A::ArrayIndexBrackets, false, false, "S", 0},
      {"Size[\n4]", A::ArrayIndexBrackets, false, true, "Size", 4},
      {"Size[\v4]", A::ArrayIndexBrackets, false, true, "Size", 4},
      {"Size[\r4]", A::ArrayIndexBrackets, false, true, "Size", 4},
      {"S[-0]", A::ArrayIndexBrackets, false, true, "S", 0},
      {"S[-1]", A::ArrayIndexBrackets, false, false, "S", 0},
      {"S[x]", A::ArrayIndexBrackets, false, false, "S", 99},
      {"S:\f3", A::ArrayIndexColon, false, true, "S", 3},
      {"S:-1", A::ArrayIndexColon, false, false, "S", 0},
      {"S:2147483647", A::ArrayIndexColon, false, true, "S", 2147483647},
      {"Size_3x", A::ArrayIndexNumber, false, false, "Size", 3},
      {"S_4294967295", A::ArrayIndexNumber, true, false, "S", 0},
      {"S_2147483646", A::ArrayIndexNumber, true, true, "S", 2147483647},
      {"Size_", A::ArrayIndexNumber, false, false, "Size", 0},
      {"Size_ba", A::ArrayIndexLetters, false, true, "Size", 26},
      {"Size_ba", A::ArrayIndexLetters, true, true, "Size", 27},
      {"Size_", A::ArrayIndexLetters, false, true, "Size", 0},
      {"Size_", A::ArrayIndexLetters, true, true, "Size", 1},
      {"Size_B", A::ArrayIndexLetters, false, false, "Size", 99},
      {"S_zzzzzzz", A::ArrayIndexLetters, false, false, "S", 0},
  };
  for (const auto& c : cases) {
    // The seeds "none" and 99 tell a result that was written from one that was left alone.
    UString base = "none";
    unsigned index = 99;
    EXPECT_EQ(A::DecodeArrayElementTitle(c.text, c.format, c.legacy, &base, &index), c.decodes)
        << c.text;
    EXPECT_EQ(base, c.base) << c.text;
    EXPECT_EQ(index, c.index) << c.text;
  }
}

TEST(ElementTitles, ALeadingSeparatorDecodesInNoNotation) {
  UString base = "none";
  unsigned index = 99;
  A::ArrayIndexFormat format = A::ArrayIndexBrackets;
  EXPECT_FALSE(A::DecodeArrayElementTitle("_3", false, &base, &format, &index));
  EXPECT_EQ(base, "none");
  EXPECT_EQ(index, 99u);
  // The format is overwritten even though nothing was decoded.
  EXPECT_EQ(format, A::ArrayIndexLetters);
}

// The suffix "b" is no number, so the title decodes as letters and the colon stays part of the
// base. The letter b is index 1, or 2 in legacy numbering.
TEST(ElementTitles, WithoutANotationTheFirstThatDecodesWins) {
  for (bool legacy : {false, true}) {
    UString base;
    unsigned index = 0;
    A::ArrayIndexFormat format = A::ArrayIndexBrackets;
    EXPECT_TRUE(A::DecodeArrayElementTitle("A:1_b", legacy, &base, &format, &index));
    EXPECT_EQ(base, "A:1");
    EXPECT_EQ(index, legacy ? 2u : 1u);
    EXPECT_EQ(format, A::ArrayIndexLetters);
  }
}

TEST(ElementTitles, TheFullTitleOfAnArrayElementCarriesItsIndex) {
  A::SetUseLegacyNumbering(false);
  A::Desc desc("Hole", A::Integer);
  A::Attr value(4);
  // The value carries index 2 from here on, but the title shows it only once the description is an
  // array.
  value.SetIndex(2);
  EXPECT_EQ(A::GetFullTitle(desc, value), "Hole");
  desc.SetArray(true);
  desc.SetArrayIndexFormat(A::ArrayIndexColon);
  EXPECT_EQ(A::GetFullTitle(desc, value), "Hole:2");
}

TEST(ElementTitles, TheVariableOverrulesLegacyNumbering) {
  ASSERT_TRUE(ENV_set_variable("RIZED_VYRN8_ATTRIBUTE_ARRAY_NUMBERING", "1"));
  // The switch is set to true after the variable, and still reads false.
  A::SetUseLegacyNumbering(true);
  EXPECT_FALSE(A::UseLegacyNumbering());
  EXPECT_EQ(A::EncodeArrayElementTitle("Size", A::ArrayIndexNumber, 3), "Size_3");
}

}  // namespace
