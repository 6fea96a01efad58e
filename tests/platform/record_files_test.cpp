/*
 * Drives record files and work files through their C entry points, writing values and reading them
 * back by position. For record files, a unit number is the channel and a file id names the
 * content, so data written through one unit can be read through another after closing and
 * reopening. Work files are reached by name, and calls without a handle act on the file used last.
 * The content outlives the calls, so each record-file test uses ids of its own.
 */
#include "korv/record_files.h"

#include <gmock/gmock.h>

#include <array>

namespace {

using testing::ElementsAre;

struct Unit {
  int unit;
  int id;

  int Open(int mode) const {
    // Starts as a failure, so a call that leaves status alone does not pass for success.
    int status = -1;
    fm01(&unit, &id, &mode, &status);
    return status;
  }
  int Close() const {
    int status = -1;
    fm02(&unit, &status);
    return status;
  }
  std::array<int, 2> Tell() const {
    std::array<int, 2> address{};
    fm04(&unit, address.data());
    return address;
  }
  void Seek(const std::array<int, 2>& address) const { fm05(&unit, address.data()); }
  template <int N>
  std::array<int, N> Ints() const {
    std::array<int, N> values{};
    const int n = N;
    fm11(&unit, &n, values.data());
    return values;
  }
  void Put(std::initializer_list<int> values) const {
    const int n = static_cast<int>(values.size());
    fm21(&unit, &n, values.begin());
  }
};

TEST(RecordFiles, MixedValuesAreReadBackInPlaceAndOutliveTheUnit) {
  const Unit file{3, 21};
  ASSERT_EQ(file.Open(kRecordFileCreate), 0);
  const auto start = file.Tell();
  // 0 and -888 both begin addresses that a later test treats as bad, so a real address must start
  // with neither.
  EXPECT_NE(start[0], 0);
  EXPECT_NE(start[0], -888);
  file.Put({1, 2, 3});
  const double reals[2] = {0.5, -7.25};
  const int two = 2, five = 5;
  fm22(&file.unit, &two, reals);
  fm20(&file.unit, &five, "ABCDE");
  const auto end = file.Tell();

  // Reading, writing and skipping share one position. From 1, 2, 3 the skip passes the 1, the
  // write turns 2 into 20, and the next read gives 3.
  file.Seek(start);
  const int one = 1;
  fm31(&file.unit, &one);  // skips the first integer
  file.Put({20});          // and overwrites the second in place
  EXPECT_THAT(file.Ints<1>(), ElementsAre(3));
  EXPECT_EQ(file.Close(), 0);

  // Another unit on the same file id sees the content.
  const Unit again{27, 21};
  ASSERT_EQ(again.Open(kRecordFileOpen), 0);
  // Addresses belong to the file, not to the unit: the new unit starts at the same one.
  EXPECT_EQ(again.Tell(), start);
  EXPECT_THAT(again.Ints<3>(), ElementsAre(1, 20, 3));
  double back[2] = {};
  fm12(&again.unit, &two, back);
  EXPECT_THAT(back, ElementsAre(0.5, -7.25));
  char text[5] = {};
  fm10(&again.unit, &five, text);
  EXPECT_EQ(std::string_view(text, 5), "ABCDE");
  // Reading three integers, two reals and five characters must end exactly where writing them did.
  EXPECT_EQ(again.Tell(), end);
  EXPECT_EQ(again.Close(), 0);

  // Creating empties it.
  ASSERT_EQ(again.Open(kRecordFileCreate), 0);
  EXPECT_THAT(again.Ints<2>(), ElementsAre(0, 0));
  EXPECT_EQ(again.Close(), 0);
}

TEST(RecordFiles, ReadsPastTheEndOrAtBadAddressesGiveZeros) {
  const Unit file{5, 38};
  ASSERT_EQ(file.Open(kRecordFileCreate), 0);
  EXPECT_THAT(file.Ints<2>(), ElementsAre(0, 0));  // nothing written yet

  // Skipping past the end grows the file by zeros, so the address there can be written later.
  file.Seek(file.Tell());
  const int ten = 10;
  const auto start = file.Tell();
  // Ten characters are skipped in an empty file, so 42 lands behind a gap of ten zero bytes.
  fm30(&file.unit, &ten);
  const auto later = file.Tell();
  file.Put({42});
  file.Seek(later);
  EXPECT_THAT(file.Ints<1>(), ElementsAre(42));
  file.Seek(start);
  // Left unset on purpose, so the zeros found below must come from the read.
  char gap[10];
  fm10(&file.unit, &ten, gap);
  EXPECT_THAT(gap, testing::Each('\0'));

  for (const std::array<int, 2> bad : {std::array{0, 0}, std::array{-888, 0}, std::array{1, -1}}) {
    file.Seek(bad);
    EXPECT_THAT(file.Ints<1>(), ElementsAre(0));
  }
  EXPECT_EQ(file.Close(), 0);

  // A unit that was never opened reads zeros, and its writes go nowhere.
  const Unit closed{9, 43};
  closed.Put({5});
  EXPECT_THAT(closed.Ints<1>(), ElementsAre(0));
  EXPECT_EQ(closed.Close(), 0);
}

TEST(RecordFiles, AFailedWriteIsReportedWhenTheUnitCloses) {
  const Unit file{6, 39};
  ASSERT_EQ(file.Open(kRecordFileCreate), 0);
  // Neither the seek nor the write can report an error, so the failure is kept until Close returns
  // it.
  file.Seek({0, 0});
  file.Put({1});
  EXPECT_EQ(file.Close(), kRecordFileNotWritten);

  // Four integers of 4 bytes fill the 16 exactly and still succeed; only the fifth goes over.
  FM_set_record_file_limit(16);
  ASSERT_EQ(file.Open(kRecordFileCreate), 0);
  file.Put({1, 2, 3, 4});
  EXPECT_EQ(file.Close(), 0);
  ASSERT_EQ(file.Open(kRecordFileOpen), 0);
  const int four = 4;
  fm31(&file.unit, &four);
  file.Put({5});  // the seventeenth to twentieth byte
  EXPECT_EQ(file.Close(), kRecordFileNotWritten);

  int status = 0;
  const int mode = 7;
  fm01(&file.unit, &file.id, &mode, &status);
  EXPECT_EQ(status, kRecordFileBadArgument);
  fm01v(0, 39, kRecordFileOpen, &status);
  EXPECT_EQ(status, kRecordFileBadArgument);
}

TEST(WorkFiles, ANamedFileKeepsItsContentAndTheLastUsedIsCurrent) {
  int first = 0;
  wf120("BNDSEL", &first);
  const std::int32_t count[1] = {2};
  // The first tag does not fit a signed integer, which shows that the full unsigned range is kept.
  const std::uint32_t tags[2] = {0xFFFFFFF0u, 17};
  const int one = 1, two = 2;
  wf222(&first, &one, count);
  wf225(&first, &two, tags);

  int other = 0;
  wf120("OTHER", &other);
  EXPECT_NE(other, first);
  const double real[1] = {2.5};
  wf221(&other, &one, "x");
  wf231(&other, &two);  // a gap of two characters
  const int eight = 8;
  // The real's raw bytes start at offset 3, after one character and the gap of two, so reading it
  // back must cope with an unaligned place.
  wf221(&other, &eight, reinterpret_cast<const char*>(real));

  // Opening the name again does not empty it, and makes it current.
  int reopened = 0;
  wf120("BNDSEL", &reopened);
  EXPECT_EQ(reopened, first);
  std::int32_t read_count = 0;
  // No file is named: this reads the start of the current one, where the count 2 was stored. The
  // tags that follow are then read by handle from the same position.
  wf262(&read_count);
  EXPECT_EQ(read_count, 2);
  std::uint32_t read_tags[2] = {};
  wf215(&first, &two, read_tags);
  EXPECT_THAT(read_tags, ElementsAre(0xFFFFFFF0u, 17));

  wf243(&other);
  const int three = 3;
  char head[3];
  wf211(&other, &three, head);
  double read_real = 0;
  // Reads from other, made current by the call before, just past the three characters taken there.
  wf263(&read_real);
  EXPECT_EQ(read_real, 2.5);

  wf242(&first);
  // The nines show that reading past the end really writes zeros instead of leaving the buffer
  // alone.
  std::int32_t past_end[2] = {9, 9};
  wf265(&two, past_end);
  EXPECT_THAT(past_end, ElementsAre(0, 0));

  wf130(&first);
  int fresh = 0;
  // After wf130 the name gives an empty file; read_count still held 2, so the 0 comes from the
  // read.
  wf120("BNDSEL", &fresh);
  wf262(&read_count);
  EXPECT_EQ(read_count, 0);
}

}  // namespace
