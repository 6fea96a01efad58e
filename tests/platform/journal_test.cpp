// The journal itself, driven as a journalled class drives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kog/classes.h"
#include "kog/journal.h"
#include "korv/storage.h"

namespace {

namespace KOG = Zanth::KOG;

// A stand-in for a class of short-lived records: Make returns a new record, Name reads its name.
struct Record {
  std::string name;
};

KOG_type_class_s* Type() {
  static KOG_type_class_s* type = KOG_create_class("Test.Records", "VyrnOpen.TransientObject");
  return type;
}

int Make(const char* name, Record** made);
int Rename(Record* record, const char* name);

void ReplayMake(KOG::Call& call) {
  Record** made = reinterpret_cast<Record**>(call.OutPointer(1));
  call.SetReplayCode(Make(call.GetText(0), made));
}

void ReplayRename(KOG::Call& call) {
  call.SetReplayCode(Rename(static_cast<Record*>(call.GetObject()), call.GetText(0)));
}

// A null name is refused with code 7, and then nothing is made.
int Make(const char* name, Record** made) {
  KOG_start_call(Type(), "Make", ReplayMake, "Test.Record Test.Records.Make(System.String name)");
  KOG_this_implicit();
  KOG_in_string(name, "name");
  KOG_result_ptr(Type(), reinterpret_cast<void**>(made), "record");
  KOG_end_of_arguments();
  const int code = name == nullptr ? 7 : 0;
  if (code == 0) *made = new Record{name};
  KOG_end_call(code);
  return code;
}

int Rename(Record* record, const char* name) {
  KOG_start_call(Type(), "Rename", ReplayRename, "System.Void Test.Records.Rename(System.String)");
  KOG_this_ptr(record);
  KOG_in_string(name, "name");
  KOG_end_of_arguments();
  record->name = name;
  // A nested call, as a body that calls another automation method makes.
  int length = static_cast<int>(record->name.size());
  KOG_start_call(Type(), "Measure", nullptr, "System.Int32 Test.Records.Measure()");
  KOG_this_ptr(record);
  KOG_result_int(&length, "length");
  KOG_end_of_arguments();
  KOG_end_call(0);
  KOG_end_call(0);
  return 0;
}

TEST(Journal, KeepsNullAndEmptyTextsApartAndOutputsOnlyOfSuccessfulCalls) {
  Record* kept = nullptr;
  Make("off", &kept);
  EXPECT_TRUE(KOG::GetRecords().empty());
  delete kept;

  KOG_start_recording();
  Record* empty = nullptr;
  Record* none = reinterpret_cast<Record*>(0x1);
  EXPECT_EQ(Make("", &empty), 0);
  EXPECT_EQ(Make(nullptr, &none), 7);
  const auto& records = KOG::GetRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].GetArguments()[0].text, std::optional<std::string>(""));
  EXPECT_EQ(records[1].GetArguments()[0].text, std::nullopt);
  EXPECT_TRUE(records[0].GetArguments()[1].written);
  EXPECT_NE(records[0].GetArguments()[1].objects[0].id, 0u);
  EXPECT_FALSE(records[1].GetArguments()[1].written) << "a failed call wrote no outputs";
  EXPECT_TRUE(records[1].GetArguments()[1].objects.empty());
  EXPECT_EQ(records[1].GetCode(), 7);
  delete empty;
}

TEST(Journal, ReplayMapsReturnedObjectsUntilTheyAreDestroyed) {
  KOG_start_recording();
  Record* first = nullptr;
  Make("a", &first);
  Rename(first, "b");
  const std::deque<KOG::Call> recorded = KOG::GetRecords();
  ASSERT_EQ(recorded[1].GetNested().size(), 1u);
  EXPECT_EQ(recorded[1].GetNested()[0].GetArguments()[0].intValue, 1);
  EXPECT_EQ(recorded[1].GetThis(), recorded[0].GetArguments()[1].objects[0]);

  // The replayed Make returns a new record, and the replayed Rename changes that one.
  KOG::ClearRecords();
  EXPECT_EQ(KOG::Replay(recorded), (std::vector<int>{0, 0}));
  ASSERT_EQ(KOG::GetRecords().size(), 2u);
  auto* second = static_cast<Record*>(KOG::GetRecords()[1].GetObject());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->name, "b");
  EXPECT_EQ(first->name, "b");

  // Only Rename again: the record that the earlier replay returned stands in for the first.
  first->name = "unchanged";
  const std::vector<KOG::Call> renameOnly{recorded[1]};
  EXPECT_EQ(KOG::Replay(renameOnly), std::vector<int>{0});
  EXPECT_EQ(first->name, "unchanged");

  KOG_destroy_ptr(second);
  delete second;
  EXPECT_EQ(KOG::Replay(renameOnly), std::vector<int>{0}) << "back to the first record";
  EXPECT_EQ(first->name, "b");
  KOG_destroy_ptr(first);
  delete first;
  EXPECT_EQ(KOG::Replay(renameOnly), std::vector<int>{KOG::kReplayDeadObject});
  for (const KOG::Call& call : KOG::GetRecords()) {
    if (call.GetMethod() == "Make") delete static_cast<Record*>(call.GetObject());
  }
}

TEST(Journal, TypesAndDisposersAreKeptByName) {
  KOG_type_enum_s* kind = KOG_lookup_or_create_enum("Test.Kind", 4);
  KOG_add_enum_member(kind, "Plain", 0);
  EXPECT_EQ(KOG_lookup_or_create_enum("Test.Kind", 4), kind);
  EXPECT_EQ(kind->members.size(), 1u);

  static int disposed = 0;
  EXPECT_FALSE(KOG_dispose_object("Test.Records", nullptr));
  KOG_register_dispose_fn("Test.Records", [](void*) { ++disposed; });
  EXPECT_TRUE(KOG_dispose_object("Test.Records", nullptr));
  EXPECT_EQ(disposed, 1);
  EXPECT_EQ(KOG_lookup_class("Test.Records"), Type()) << "the disposer did not make a new class";
}

}  // namespace
