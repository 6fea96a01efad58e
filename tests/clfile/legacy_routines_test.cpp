/*
 * Checks separate groups of old routines: a selection file of tagged entries, copies that reverse
 * bytes, maps between frames, small decoders and the point-to-point settings. Many of them keep
 * their state in shared blocks such as trnsf, cvp1, lathcs and pt2ptt, so a call depends on what
 * earlier calls or the test itself left there. The tests therefore set those fields first, call
 * the routines in order and then look at the results or at the blocks.
 */
#include "qelutils/clfile/legacy_routines.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "korv/file_channels.h"
#include "qelutils/clfile/shared_blocks.h"
#include "support/files.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

TEST(SelectionFile, EntriesGoByTheCountAndTagsAreKeptOnce) {
  be210();
  be211();
  int count = -1;
  const int selected = 1, skipped = 3;
  // Tag 11 comes twice but is stored once, so four calls give a count of 3. Only tag 12 gets the
  // value 3.
  for (const std::uint32_t tag : {11u, 12u, 11u, 13u})
    be220(&tag, tag == 12 ? &skipped : &selected, &count);
  EXPECT_EQ(count, 3);

  std::uint32_t tag = 99;
  int value = 0;
  // Answers the last entry and takes it off, which is why be222 then counts 2.
  be230(&tag, &value);
  EXPECT_EQ(tag, 13u);
  be222(&count);
  EXPECT_EQ(count, 2);
  // The entry taken off still lies in the file, but a new one goes in its place.
  const std::uint32_t fourteen = 14;
  be220(&fourteen, &selected, &count);
  EXPECT_EQ(count, 3);
  // Gives the count, after which be221 reads the entries one by one from the first.
  be222(&count);
  std::vector<std::uint32_t> tags;
  for (int i = 0; i < count; ++i) {
    be221(&tag, &value);
    tags.push_back(tag);
  }
  EXPECT_THAT(tags, ElementsAre(11u, 12u, 14u));

  // The walk passes over value 3 and deletes the file at its end.
  std::vector<std::uint32_t> walked;
  // Tag 0 marks the end of the walk, so it never gets into the vector.
  for (tag = 0, ba109(&tag, &value); tag != 0; ba109(&tag, &value)) walked.push_back(tag);
  EXPECT_THAT(walked, ElementsAre(11u, 14u));
  EXPECT_EQ(trnsf.selection_file, 0);

  be210();
  be211();
  // On a new, empty selection there is nothing to take off, and the tag comes back as 0 instead of
  // the old 14 or 11.
  be230(&tag, &value);
  EXPECT_EQ(tag, 0u);
}

TEST(ValueCopies, EachValueIsWrittenWithItsBytesReversed) {
  std::string input;
  const std::int16_t shorts[2] = {0x0102, 0x0304};
  const std::int32_t ints[2] = {0x01020304, 0x05060708};
  const double real = 1.5;
  const float single = 2.5f;
  // The values are appended one at a time, so no padding gets between them: 2 + 2 + 4 + 8 + 2 + 4
  // + 4 = 26 bytes.
  input.append(reinterpret_cast<const char*>(&shorts[0]), 2).append("ab");
  input.append(reinterpret_cast<const char*>(&ints[0]), 4);
  input.append(reinterpret_cast<const char*>(&real), 8);
  input.append(reinterpret_cast<const char*>(&shorts[1]), 2);
  input.append(reinterpret_cast<const char*>(&ints[1]), 4);
  input.append(reinterpret_cast<const char*>(&single), 4);
  const std::string from = test::WriteTempFile("values.bin", input);
  const std::string to = test::TempPath("swapped.bin");
  ASSERT_EQ(CFI_open_file(from.c_str(), CFI_ACCESS_READ, 1, CFI_FORMAT_BINARY, &cvp1.input_unit),
            0);
  ASSERT_EQ(CFI_open_file(to.c_str(), CFI_ACCESS_REPLACE, 1, CFI_FORMAT_BINARY, &cvp1.output_unit),
            0);

  int status = -1;
  std::int32_t int_value = 0;
  std::int16_t short_value = 0;
  float float_value = 0;
  // The routines read on from wherever the last one stopped in the shared input unit, so their
  // order must follow the layout of the input.
  cvp501(&status);
  cvp502(&status);
  cvp503(&int_value, &status);
  EXPECT_EQ(int_value, 0x04030201);
  cvp504(&status);
  cvp505(&short_value, &status);
  EXPECT_EQ(short_value, 0x0403);
  cvp506(&status);
  cvp507(&float_value, &status);
  // Unlike the integers above, the float is answered as it was read; only its bytes in the output
  // are reversed.
  EXPECT_EQ(float_value, 2.5f);
  EXPECT_EQ(status, 0);
  cvp506(&status);
  EXPECT_LT(status, 0);  // nothing left
  // Both units are closed before the output is read back, so that it is complete.
  CFI_close_file(&cvp1.input_unit, CFI_CLOSE_KEEP);
  CFI_close_file(&cvp1.output_unit, CFI_CLOSE_KEEP);

  std::string expected = input;
  // Offset and size of each reversed value. Bytes 2 and 3 are not in the table because "ab" is
  // copied as it is.
  for (const auto& [at, size] :
       std::vector<std::pair<int, int>>{{0, 2}, {4, 4}, {8, 8}, {16, 2}, {18, 4}, {22, 4}}) {
    std::reverse(expected.begin() + at, expected.begin() + at + size);
  }
  EXPECT_EQ(test::ReadFile(to), expected);
}

TEST(Frames, PointsMapIntoAFrameAndBack) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  const double rows[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
  const double origin[3] = {10, 20, 30};
  // Set before ml099, which goes by this flag when it stores the rows.
  lathcs.y_flag = 0;
  ml099(origin, rows);
  const double p[3] = {1, 2, 3};
  double local[3], back[3];
  // Neither map takes a frame; both use the one that ml099 stored in lathcs. The way back is only
  // as exact as the rounding of the sine and cosine, hence the tolerance.
  mappal(p, local);
  mappla(local, back);
  EXPECT_THAT(back, Pointwise(DoubleNear(1e-12), p));

  // Outputs may be inputs.
  double v[3] = {1, 2, 3};
  const double matrix[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Each row times the vector: 1*1 + 2*2 + 3*3 = 14. A result written before all inputs are read
  // would spoil the next row.
  mapvac(v, matrix, v);
  EXPECT_THAT(v, ElementsAre(14, 32, 50));
  double w[3] = {1, 0, 1};
  // Here the vector multiplies the columns: 1 + 7 = 8, 2 + 8 = 10, 3 + 9 = 12.
  mapvca(w, matrix, w);
  EXPECT_THAT(w, ElementsAre(8, 10, 12));
  double moved[3] = {1, 0, 0};
  // Multiplies by the columns as well and then adds the origin: 10 + 1, 20 + 2, 30 + 3.
  m513(origin, matrix, moved, moved);
  EXPECT_THAT(moved, ElementsAre(11, 22, 33));

  // A tool with the "Y" flag turns the rows; flag -1 keeps them.
  lathcs.y_flag = 1;
  ml099(origin, matrix);
  // Each row (a, b, c) becomes (b, -a, c), so 1, 2, 3 turns into 2, -1, 3.
  EXPECT_THAT(lathcs.frame.rows, ElementsAre(2, -1, 3, 5, -4, 6, 8, -7, 9));
  lathcs.y_flag = -1;
  const double other[3] = {0, 0, 0};
  // The rows passed here are ignored, but the origin is still taken over.
  ml099(other, rows);
  EXPECT_THAT(lathcs.frame.rows, ElementsAre(2, -1, 3, 5, -4, 6, 8, -7, 9));
  EXPECT_THAT(lathcs.frame.origin, ElementsAre(0, 0, 0));
}

TEST(LegacyRoutines, BitsSwitchesAndDecodedValues) {
  // The lowest set bit from first to last is wanted, counted from 0. The answer is -1 if none is
  // set there and -2 if the range is reversed or goes beyond bit 15.
  const struct {
    int word, first, last, bit;
  } bits[] = {{0b1000, 3, 2, -2},
              {0b1000, 0, 16, -2},
              {0b1000, 0, 2, -1},
              {0b1010, 2, 15, 3},
              {0b1010, 0, 15, 1}};
  for (const auto& b : bits) {
    int bit = 99;
    m090(&b.word, &b.first, &b.last, &bit);
    EXPECT_EQ(bit, b.bit) << b.first << ".." << b.last;
  }

  const int a = 2, b = 1, c = 0;
  m154(&a, &b, &c);
  // z starts at 9 so that the 0 kept by m154 must really be written.
  int x = 0, y = 0, z = 9;
  m153(&x, &y, &z);
  EXPECT_THAT((std::vector{x, y, z}), ElementsAre(2, 1, 0));

  const std::int32_t words[6] = {-2500, 5000, 7500, 1 << 30, -(1 << 29), 0};
  double values[6] = {};
  const int ignored = 0, one = 1, three = 3, six = 6, thousand = 1000, none = 0;
  // A count of 1 leaves values[1] at 0, although words[1] holds 5000.
  decode_bcl_values(&ignored, &one, &thousand, words, values);
  EXPECT_EQ(values[0], -2.5);
  EXPECT_EQ(values[1], 0);
  // A divisor of 0 means no division: the words come out as they are.
  decode_bcl_values(&ignored, &three, &none, words, values);
  EXPECT_THAT(std::vector(values, values + 3), ElementsAre(-2500, 5000, 7500));
  // Only the first three words are divided by 1000. The later ones are fractions of 2^30, so -(1
  // << 29) gives -0.5.
  decode_bcl_values(&ignored, &six, &thousand, words, values);
  EXPECT_THAT(values, ElementsAre(-2.5, 5, 7.5, 1, -0.5, 0));

  // Blanks are skipped and a minus may follow digits, so "4-2" is -42. A second sign or a letter
  // stops the reading, and the value is what was read up to there: 1 for "+1-2", 12 for "12x4".
  const struct {
    const char* text;
    int status, value;
  } fields[] = {{" 1 2 ", kFieldRead, 12},  {"  -42", kFieldSigned, -42},
                {"4-2", kFieldSigned, -42}, {"", kFieldRead, 0},
                {"+1-2", kFieldInvalid, 1}, {"12x4", kFieldInvalid, 12}};
  for (const auto& f : fields) {
    const int length = static_cast<int>(std::strlen(f.text));
    int status = 0, value = 99;
    decode_integer_field(&length, f.text, &status, &value);
    EXPECT_EQ(status, f.status) << '"' << f.text << '"';
    EXPECT_EQ(value, f.value) << '"' << f.text << '"';
  }
}

}  // namespace

namespace {

TEST(PointToPoint, ResetsTheCycleAndScalesItsLengths) {
  // Spoils two fields first, so that the reset shows.
  pt2ptt.counters[0] = 9, pt2ptt.codes[1] = 0;
  const int setting = 7;
  mpg0004(&setting);
  EXPECT_EQ(pt2ptt.setting, 7);
  EXPECT_THAT(pt2ptt.counters, testing::ElementsAre(1, 0));
  EXPECT_THAT(pt2ptt.values, testing::ElementsAre(0.0, 1.0));
  EXPECT_THAT(pt2ptt.codes, testing::ElementsAre(37, 42));

  pt2ptp.lengths[0] = 2.5, pt2ptp.lengths[7] = -1;
  pt2ptp.length_integers[0] = 3, pt2ptp.length_integers[4] = -3;
  pt2ptp.codes[0] = 5;
  const double factor = 25.4;
  pe0026(&factor);
  EXPECT_DOUBLE_EQ(pt2ptp.lengths[0], 63.5);
  EXPECT_DOUBLE_EQ(pt2ptp.lengths[7], -25.4);
  // 3 * 25.4 is 76.2, and the integer field keeps 76; the codes are no lengths and stay unscaled.
  EXPECT_EQ(pt2ptp.length_integers[0], 76);
  EXPECT_EQ(pt2ptp.length_integers[4], -76);
  EXPECT_EQ(pt2ptp.codes[0], 5);
}

}  // namespace
