// The journal itself, driven as a journalled class drives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kog/classes.h"
#include "kog/journal.h"
#include "korv/om/text_object.h"
#include "korv/storage.h"
#include "korv/text.h"

namespace {

namespace KOG = Zanth::KOG;

/// A copy of the journal's records, which stays as it is while the journal is cleared or grows.
std::deque<KOG::Call> Snapshot() { return KOG::GetRecords(); }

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
  const std::deque<KOG::Call> recorded = Snapshot();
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

// The same with objects of the manager, which a deletion ends without the journal being told.
int MakeText(const char* text, Zanth::OM::Utf8TextObject** made);
int ReadText(const Zanth::OM::Utf8TextObject* object);

void ReplayMakeText(KOG::Call& call) {
  auto** made = reinterpret_cast<Zanth::OM::Utf8TextObject**>(call.OutPointer(1));
  call.SetReplayCode(MakeText(call.GetText(0), made));
}

/// The object that ReadText last read.
const void* g_read = nullptr;

void ReplayReadText(KOG::Call& call) {
  call.SetReplayCode(ReadText(static_cast<const Zanth::OM::Utf8TextObject*>(call.GetObject())));
}

int MakeText(const char* text, Zanth::OM::Utf8TextObject** made) {
  KOG_start_call(Type(), "MakeText", ReplayMakeText, "Test.Text Test.Records.MakeText()");
  KOG_this_implicit();
  KOG_in_string(text, "text");
  KOG_result_ptr(Type(), reinterpret_cast<void**>(made), "made");
  KOG_end_of_arguments();
  *made = OM_create_string(text);
  KOG_end_call(0);
  return 0;
}

int ReadText(const Zanth::OM::Utf8TextObject* object) {
  KOG_start_call(Type(), "ReadText", ReplayReadText, "System.Void Test.Text.Read()");
  KOG_this_ptr(object);
  KOG_end_of_arguments();
  EXPECT_EQ(object->GetText(), Zanth::UString("first"));
  g_read = object;
  KOG_end_call(0);
  return 0;
}

TEST(Journal, AStandInThatIsDeletedNoLongerStandsIn) {
  KOG_start_recording();
  Zanth::OM::Utf8TextObject* first = nullptr;
  MakeText("first", &first);
  ReadText(first);
  const std::deque<KOG::Call> recorded = Snapshot();
  EXPECT_EQ(KOG::Replay(recorded), (std::vector<int>{0, 0}));
  auto* second = static_cast<Zanth::OM::Utf8TextObject*>(KOG::GetRecords()[3].GetObject());
  ASSERT_TRUE(second != nullptr && second != first);

  const std::vector<KOG::Call> readOnly{recorded[1]};
  EXPECT_EQ(KOG::Replay(readOnly), std::vector<int>{0});
  EXPECT_EQ(g_read, second) << "the text that the replay made stands in";
  OM_delete_string(second);
  EXPECT_EQ(KOG::Replay(readOnly), std::vector<int>{0});
  EXPECT_EQ(g_read, first) << "back to the recorded text";
  OM_delete_string(first);
  EXPECT_EQ(KOG::Replay(readOnly), std::vector<int>{KOG::kReplayDeadObject});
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

namespace {

// A service that takes every kind of array and text and hands out a list with its selection.
int Select(const TEXT_s* comment, int count, const char* const* names, const TEXT_s* const* labels,
           const bool* marks, bool flag, int* outCount, bool** outMarks, char*** outNames,
           TEXT_s** outComment, bool fail);

void ReplaySelect(KOG::Call& call) {
  int names = 0, labels = 0, marks = 0;
  const char* const* texts = call.GetTexts(1, &names);
  const TEXT_s* const* records = call.GetUtf8Texts(2, &labels);
  const bool* selection = call.GetLogicals(3, &marks);
  int* count = call.OutCount(5);
  bool** outMarks = call.OutLogicalArray(5);
  char*** outNames = call.OutTextArray(6);
  TEXT_s** outComment = call.OutUtf8Text(7);
  call.SetReplayCode(Select(call.GetUtf8Text(0), names, texts, records, selection,
                            call.GetLogical(4), count, outMarks, outNames, outComment, false));
  SM_free_texts(*count, *outNames);
  SM_free(*outMarks);
  TEXT_free(*outComment);
}

int Select(const TEXT_s* comment, int count, const char* const* names, const TEXT_s* const* labels,
           const bool* marks, bool flag, int* outCount, bool** outMarks, char*** outNames,
           TEXT_s** outComment, bool fail) {
  KOG_start_call(Type(), "Select", ReplaySelect, "System.String[] Test.Records.Select()");
  KOG_set_javascript_method("SelectAll");
  KOG_this_implicit();
  KOG_in_utf8_string(comment, "comment");
  KOG_in_string_array(count, names, "names");
  KOG_in_utf8_string_array(count, labels, "labels");
  KOG_in_logical_array(count, marks, "marks");
  KOG_in_logical(&flag, "flag");
  KOG_out_logical_array(outCount, outMarks, "selection");
  KOG_result_string_array(outCount, outNames, "value");
  KOG_result_utf8_string(outComment, "comment");
  KOG_end_of_arguments();
  if (!fail) {
    *outCount = count;
    *outMarks = static_cast<bool*>(SM_alloc(count + 1));
    *outNames = static_cast<char**>(SM_alloc(sizeof(char*) * (count + 1)));
    for (int i = 0; i < count; ++i) {
      (*outMarks)[i] = marks != nullptr && marks[i] != flag;
      (*outNames)[i] = SM_string_copy(names[i] != nullptr ? names[i] : TEXT_ask_chars(labels[i]));
    }
    *outComment = comment != nullptr ? TEXT_copy(comment) : nullptr;
  }
  KOG_end_call(fail ? 9 : 0);
  return fail ? 9 : 0;
}

TEST(Journal, ArraysAndTextRecordsAreCopiedAndReplayed) {
  KOG_start_recording();
  const Zanth::TextPtr comment(TEXT_init_string("Größe"));
  const Zanth::TextPtr label(TEXT_init_string("zweite"));
  const Zanth::TextPtr first(TEXT_init_string("erste"));
  const char* names[] = {nullptr, ""};
  const TEXT_s* labels[] = {first.get(), label.get()};
  const bool marks[] = {true, false};
  int count = 0;
  bool* outMarks = nullptr;
  char** outNames = nullptr;
  TEXT_s* outComment = nullptr;
  ASSERT_EQ(Select(comment.get(), 2, names, labels, marks, false, &count, &outMarks, &outNames,
                   &outComment, false),
            0);
  SM_free_texts(count, outNames);
  SM_free(outMarks);
  TEXT_free(outComment);
  EXPECT_EQ(Select(nullptr, 0, nullptr, nullptr, nullptr, true, &count, &outMarks, &outNames,
                   &outComment, true),
            9);

  const std::deque<KOG::Call> recorded = Snapshot();
  ASSERT_EQ(recorded.size(), 2u);
  const auto& arguments = recorded[0].GetArguments();
  EXPECT_EQ(recorded[0].GetJavascriptName(), "SelectAll");
  EXPECT_EQ(arguments[0].text, "Größe");
  EXPECT_EQ(arguments[1].texts, (std::vector<std::optional<std::string>>{std::nullopt, ""}));
  EXPECT_EQ(arguments[2].texts[1], "zweite");
  EXPECT_EQ(arguments[3].logicals, (std::vector<bool>{true, false}));
  EXPECT_TRUE(arguments[5].written);
  EXPECT_EQ(arguments[5].logicals, (std::vector<bool>{true, false}));
  EXPECT_EQ(arguments[6].texts, (std::vector<std::optional<std::string>>{"erste", ""}));
  EXPECT_EQ(arguments[7].text, "Größe");
  const auto& failed = recorded[1].GetArguments();
  EXPECT_TRUE(failed[1].nullArray && failed[3].nullArray);
  EXPECT_EQ(failed[0].text, std::nullopt);
  EXPECT_FALSE(failed[6].written);

  KOG::ClearRecords();
  EXPECT_EQ(KOG::Replay(std::vector<KOG::Call>{recorded[0]}), std::vector<int>{0});
  ASSERT_EQ(KOG::GetRecords().size(), 1u);
  const auto& again = KOG::GetRecords()[0].GetArguments();
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].text, arguments[i].text) << i;
    EXPECT_EQ(again[i].texts, arguments[i].texts) << i;
    EXPECT_EQ(again[i].logicals, arguments[i].logicals) << i;
  }
}

}  // namespace
