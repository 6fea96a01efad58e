#include <gtest/gtest.h>

#include "korv/om/undo.h"
#include "korv/product.h"
#include "qelutils/app/release_stamps.h"
#include "support/errors.h"
#include "support/process.h"

namespace {

using namespace Zanth;
using namespace Zanth::System;

std::string Label(std::int16_t major, std::int16_t minor, std::int16_t channel = 0,
                  std::int64_t options = 0) {
  return std::string(FormatReleaseLabel(major, minor, channel, options).c_str());
}

TEST(ReleaseStamps, EveryReleaseHasItsLabel) {
  const struct {
    std::int16_t major, minor, channel;
    std::int64_t options;
    const char* label;
  } cases[] = {
      {1, 7, 0, 0, "Pre Vyrn 11.0"},
      {85, 0, 0, 0, "Vyrn 8.5"},
      {100, 10, 0, 0, "Vyrn 10.0.1"},
      {1099, 9, 2, 0, "Vyrn 109.9"},
      {1100, 0, 0, 0, "Vyrn 11.0"},
      {1100, 3, 0, 0, "Unknown"},
      {1200, 0, 0, 0, "Vyrn 12.0"},
      {1200, 3, 0, 0, "Unknown"},
      {1500, 0, 0, 0, "Unknown"},
      {0, 0, 0, 0, "Unknown"},
      {1847, -1, 0, 0, "Vyrn 1847 (Main)"},
      {1847, 1, 1, 0, "Vyrn 1851 (Deferred)"},
      {1847, 2, 0, 0, "Vyrn 1859 (Main)"},
      {1847, 9, 0, 0, "Vyrn 1867 (Main)"},
      {1872, 0, 0, 0, "Vyrn 1872 (Main)"},
      {1872, 1, 0, 0, "Vyrn 1876 (Main)"},
      {1899, 1, 0, 0, "Vyrn 1903 (Main)"},
      {1899, 2, 0, 0, "Vyrn 1907 (Main)"},
      {1899, 3, 0, 0, "Vyrn 1915 (Main)"},
      {1926, 0, 0, 1 << 25, "Vyrn 1926 (Main)"},
      {1926, 1, 0, 0, "Vyrn 1930 (Main)"},
      {1926, 1, 0, 1 << 25, "Vyrn 1946.3700 (Main)"},
      {1953, 1, 0, 0, "Vyrn 1957 (Main)"},
      {1953, 2, 0, 0, "Vyrn 1965 (Main)"},
      {1953, 2, 8, 1 << 26, "Vyrn 1965 Tavorin HF4 (Hotfix)"},
      {1953, 3, 0, 1 << 26, "Vyrn 1969 (Main)"},
      {1980, 1, 0, 0, "Vyrn 1984 (Main)"},
      {1980, 5, 0, 0, "Vyrn 1988 (Main)"},
      {2007, 0, 0, 0, "Vyrn 2007 (Main)"},
      {2206, 0, 4, 0, "Vyrn 2206 (Evaluation)"},
      {2206, 0, 3, 0, "Vyrn 2206"},
      {2212, 0, 0, 0, " (Main)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Label(c.major, c.minor, c.channel, c.options), c.label)
        << c.major << "." << c.minor << " in " << c.channel;
  }
}

TEST(ReleaseStamps, EachOptionBitLabelsItsReleaseInOrderOfPrecedence) {
  // The release of each bit, by bit; bits 25 and 26 name continuous releases.
  const struct {
    std::int16_t major, minor;
    const char* label;
  } bits[] = {
      {1100, 0, "Vyrn 11.0 MP0 K3 / MP4 / MP5 / MP6"},
      {1100, 1, "Vyrn 11.0.1 K2 / K3 / K4 / K5"},
      {1100, 1, "Vyrn 11.0.1 MP3 / MP4 / MP5"},
      {1100, 1, "Vyrn 11.0.1 YRT HF2"},
      {1100, 1, "Vyrn 11.0.1 MP6 / MP7"},
      {1100, 2, "Vyrn 11.0.2 MP1"},
      {1100, 1, "Vyrn 11.0.1 K5A"},
      {1100, 2, "Vyrn 11.0.2 MP2 / MP3"},
      {1100, 2, "Vyrn 11.0.2 MP1 K1 / K2"},
      {1100, 2, "Vyrn 11.0.2 YRT HF1"},
      {1100, 2, "Vyrn 11.0.2 MP4 / MP5 / MP6"},
      {1100, 2, "Vyrn 11.0.2 MP7"},
      {1100, 1, "Vyrn 11.0.1 MP8"},
      {1200, 1, "Vyrn 12.0.1 MP1 / MP2"},
      {1100, 2, "Vyrn 11.0.2 MP8 / MP9 / MP10 / MP11"},
      {1200, 1, "Vyrn 12.0.1 MP3 / MP4 / MP5"},
      {1200, 2, "Vyrn 12.0.2 MP2"},
      {1200, 2, "Vyrn 12.0.2 MP3"},
      {1100, 2, "Vyrn 11.0.2 MP12"},
      {1200, 2, "Vyrn 12.0.2 MP1 RZ HF1"},
      {1200, 2, "Vyrn 12.0.2 MP5"},
      {1100, 2, "Vyrn 11.0.2 MP8 Selmar HF1"},
      {1200, 2, "Vyrn 12.0.2 MP7"},
      {1200, 2, "Vyrn 12.0.2 MP9"},
      {1200, 2, "Vyrn 12.0.2 MP13"},
      {1926, 1, "Vyrn 1946.3700 (Main)"},
      {1953, 2, "Vyrn 1965 Tavorin HF4 (Main)"},
  };
  ASSERT_EQ(std::size(bits), 27u);
  for (int bit = 0; bit < 27; ++bit) {
    const auto& b = bits[bit];
    EXPECT_EQ(Label(b.major, b.minor, 0, std::int64_t{1} << bit), b.label) << "bit " << bit;
  }
  EXPECT_EQ(GetRecognizedVersionOptions(), (std::int64_t{1} << 27) - 1);
  // Where several bits are set, the table's order decides.
  EXPECT_EQ(Label(1100, 2, 0, 1 << 14 | 1 << 21), "Vyrn 11.0.2 MP8 Selmar HF1");
  EXPECT_EQ(Label(1100, 2, 0, 1 << 7 | 1 << 5), "Vyrn 11.0.2 MP2 / MP3");
  EXPECT_EQ(Label(1100, 1, 0, 1 << 1 | 1 << 12), "Vyrn 11.0.1 MP8");
  EXPECT_EQ(Label(1200, 1, 0, 1 << 13 | 1 << 15), "Vyrn 12.0.1 MP3 / MP4 / MP5");
  EXPECT_EQ(Label(1200, 2, 0, 1 << 16 | 1 << 24), "Vyrn 12.0.2 MP13");
  EXPECT_EQ(Label(1100, 2, 0, 1 << 1), "Vyrn 11.0.2") << "a bit of another release";
}

TEST(ReleaseStamps, TheRunningBuildTakesItsChannelOnce) {
  // The channel is kept for the rest of the run, so the run is a child of its own and the other
  // tests of this program still see the main channel.
  test::InNewProcess([] {
    VersionInformation::SetCurrent({.channelType = "Beta"});
    std::int16_t version[3];
    GetRunningRelease(version);
    EXPECT_EQ(version[0], 2206);
    EXPECT_EQ(version[1], 0);
    EXPECT_EQ(version[2], kBetaChannel);
    VersionInformation::SetCurrent({.channelType = "Hotfix"});
    GetRunningRelease(version);
    EXPECT_EQ(version[2], kBetaChannel);
    EXPECT_EQ(GetRunningReleaseOptions(), 0);
  });
}

TEST(ReleaseStamps, StampsCompareWordByWord) {
  std::int16_t release[3] = {2206, 0, 0};
  NativeVersion* plain = NativeVersionFactory::Create(release, {});
  NativeVersion* zero = NativeVersionFactory::Create(release, {0});
  EXPECT_EQ(std::string(plain->FormatLabel().c_str()), std::string(zero->FormatLabel().c_str()));
  EXPECT_FALSE(IsSameNativeVersion(plain, zero));
  EXPECT_FALSE(IsSameNativeVersion(plain, nullptr));
  NativeVersion* copy = NativeVersionFactory::Create(release, {5, 6});
  copy->Copy(zero);
  EXPECT_TRUE(IsSameNativeVersion(copy, zero));
  copy->SetReleaseChannel(kBetaChannel);
  EXPECT_FALSE(IsSameNativeVersion(copy, zero));

  EXPECT_EQ(test::RaisedCode([&] { plain->GetVyrnVersionAt(2); }), OM::kErrorIndexOutOfRange);
  EXPECT_EQ(test::RaisedCode([&] { plain->SetVyrnVersionOptionAt(1, 3); }),
            OM::kErrorIndexOutOfRange);
  EXPECT_EQ(test::RaisedCode([&] { plain->GetVyrnVersionOptionAt(0); }), OM::kErrorIndexOutOfRange);
  plain->SetVyrnVersionOptionAt(0, 1 << 25);
  EXPECT_EQ(plain->GetVyrnVersionOptionLength(), 1);

  const int mark = UNDO_set_mark();
  plain->SetVyrnVersionAt(1, 3);
  UNDO_to_mark(mark);
  EXPECT_EQ(plain->GetVyrnVersionAt(1), 0);
}

TEST(ReleaseStamps, ARenewRecordCopiesItsHistoryAndKeepsEmptyEntriesEmpty) {
  std::int16_t renewed[3] = {2206, 0, 0}, created[3] = {1100, 2, 0}, updated[3] = {1953, 1, 2};
  RenewRecord* source = RenewRecordFactory::Create(renewed, {});
  source->SetPreRenewVersion(NativeVersionFactory::Create(created, {1 << 11}));
  source->SetPreRenewUpdateHistoryAt(0, NativeVersionFactory::Create(updated, {}));
  source->SetPreRenewUpdateHistoryAt(1, nullptr);

  RenewRecord* target = RenewRecordFactory::Create(created, {7});
  NativeVersion* stale = NativeVersionFactory::Create(updated, {});
  target->SetPreRenewUpdateHistoryAt(0, nullptr);
  target->SetPreRenewUpdateHistoryAt(1, stale);
  target->Copy(NativeVersionFactory::Create(renewed, {}));  // not a renew record: no change
  EXPECT_EQ(target->GetVyrnVersionAt(0), 1100);
  target->Copy(source);
  EXPECT_TRUE(IsSameNativeVersion(target, source));
  EXPECT_TRUE(IsSameNativeVersion(target->GetPreRenewVersion(), source->GetPreRenewVersion()));
  EXPECT_NE(target->GetPreRenewVersion(), source->GetPreRenewVersion());
  ASSERT_EQ(target->GetPreRenewUpdateHistoryCount(), 2);
  EXPECT_EQ(target->GetPreRenewUpdateHistoryAt(1), nullptr);
  EXPECT_FALSE(OM_valid_pointer(stale)) << "the dropped stamp is deleted";
  EXPECT_TRUE(IsSameNativeVersion(target->GetPreRenewUpdateHistoryAt(0),
                                  source->GetPreRenewUpdateHistoryAt(0)));
  EXPECT_EQ(test::RaisedCode([&] { target->SetPreRenewUpdateHistoryAt(3, nullptr); }),
            OM::kErrorIndexOutOfRange);

  // Deleting a record deletes the stamps it holds.
  NativeVersion* before = source->GetPreRenewVersion();
  OM_delete_object(source);
  EXPECT_FALSE(OM_valid_pointer(before));
}

}  // namespace
