// The forms in which generated schema code reaches the object manager: the registration record in
// its order, the class id as a static reference, and the setters of array elements.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "korv/om/graph.h"
#include "korv/om/registration.h"
#include "korv/om/undo.h"
#include "support/errors.h"

namespace test {
namespace {

namespace OM = Zanth::OM;
using testing::ElementsAre;
using testing::HasSubstr;

// Registration fills this in through the address given to the registrant. KORV_OM_CLASS is told
// only the names of the class and its base, so the variable must be called the class name followed
// by ClassId.
int ArraysClassId = OM::kNoClass;
int g_sized = 0;

/// An array of each kind that the setters write.
class Arrays : public OM::TaggedObject {
  KORV_OM_CLASS(Arrays, OM::TaggedObject);

 public:
  static inline OM::AttributeId m_wordsAttId, m_oneWayAttId, m_twoWayAttId, m_subsAttId;

  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const OM::Utf8String& word : m_words) words.emplace_back(word.GetChars());
    return words;
  }

  OM::Utf8StringVla m_words;
  // The three pointer arrays have the same type. Only the flags in kTable make one of them
  // one-way, two-way or owning, so a setter that does not fit can be refused only when it runs.
  OM::PointerVla<> m_oneWay;
  OM::PointerVla<> m_twoWay;
  OM::PointerVla<> m_subs;
};

std::size_t SizeOfArrays(void* /*data*/) {
  ++g_sized;
  return sizeof(Arrays);
}

const char* const kAliases[] = {"Test::OldArrays"};
const OM::CustomProperties kMarks = {"Test::Marked"};
const OM::AttributeInfo kTable[] = {
    OM::Attribute<&Arrays::m_words>("m_words", 0x80000000, Arrays::m_wordsAttId,
                                    OM::kTransient | OM::kVariableLength),
    OM::Attribute<&Arrays::m_oneWay>("m_oneWay", 0x80000001, Arrays::m_oneWayAttId,
                                     OM::kTransient | OM::kVariableLength),
    OM::Attribute<&Arrays::m_twoWay>("m_twoWay", 0x80000002, Arrays::m_twoWayAttId,
                                     OM::kTransient | OM::kVariableLength | OM::kTwoWay),
    OM::Attribute<&Arrays::m_subs>("m_subs", 0x80000003, Arrays::m_subsAttId,
                                   OM::kTransient | OM::kVariableLength | OM::kOwned),
};

// The arguments are positional: the 1 and the 4 are the lengths of kAliases and kTable and must
// change with them. Statics in one file are initialised from top to bottom, so the tables this
// reads have to stand above it.
const OM::ClassRegistrant Arrays::kRegistrant("Test::Arrays", 1, kAliases, &ArraysClassId,
                                              0x80000001, OM::kTransientClass, &kMarks, 4, kTable,
                                              "Zanth::OM::TaggedObject", "Test::Arrays", 0, nullptr,
                                              0, Arrays::kCreateCallback, &SizeOfArrays, nullptr,
                                              0);

TEST(SchemaForms, TheClassIdIsAStaticReferenceToTheClassIdVariable) {
  static_assert(std::is_same_v<decltype(Arrays::ThisClassId), int&>);
  // Equal addresses show that ThisClassId is the variable itself and not a copy, which would keep
  // kNoClass if it were made before registration.
  EXPECT_EQ(&Arrays::ThisClassId, &ArraysClassId);
  EXPECT_EQ(&OM::TaggedObject::ThisClassId, &OM::TaggedObjectClassId);
  EXPECT_EQ(&OM::Object::ThisClassId, &OM::ObjectClassId);
}

TEST(SchemaForms, TheRecordRegistersTheClassWithEveryField) {
  ASSERT_NE(ArraysClassId, OM::kNoClass);
  EXPECT_EQ(OM_lookup_class("Test::Arrays"), ArraysClassId);
  EXPECT_EQ(OM_lookup_class("Test::OldArrays"), ArraysClassId);
  const OM::ClassDescription* description = OM::ClassRegistrant::GetDescription(ArraysClassId);
  EXPECT_EQ(description->number, 0x80000001u);
  EXPECT_EQ(description->flags, OM::kTransientClass);
  EXPECT_STREQ(description->parent, "Zanth::OM::TaggedObject");
  EXPECT_STREQ(description->schema, "Test::Arrays");
  EXPECT_EQ(description->attributes.size(), 4u);
  EXPECT_TRUE(OM::ClassRegistrant::GetClassCustomProperties(ArraysClassId)
                  ->HasProperty(OM::Internals::UniqueAtomString("Test::Marked")));
  EXPECT_EQ(OM::FindAttribute(ArraysClassId, "m_subs"), Arrays::m_subsAttId);

  // The size callback answers for each object made.
  const int sized = g_sized;
  auto* arrays = OM::Create<Arrays>();
  EXPECT_EQ(g_sized, sized + 1);
  EXPECT_TRUE(OM::IsAliveOfClass(arrays, OM::TaggedObjectClassId));
  EXPECT_GT(arrays->GetTag(), 0u);
  OM_delete_object(arrays);
}

TEST(SchemaForms, AnAllocationCallbackIsReportedAndTheManagerAllocates) {
  int id = OM::kNoClass;
  // Must exist before the registrant, whose constructor makes the report that is captured here.
  const LogCapture log;
  const OM::ClassRegistrant registrant(
      "Test::SelfAllocated", 0, nullptr, &id, 0x80000002, OM::kTransientClass, nullptr, 0, nullptr,
      "Test::Arrays", "Test::SelfAllocated", 0, nullptr, 0, Arrays::kCreateCallback, &SizeOfArrays,
      [](std::size_t, OM_memory_type_t, void*) -> void* { return nullptr; }, 0);
  EXPECT_THAT(log.assertions(), HasSubstr("allocation"));
  // The callback answers null, so a valid object shows that the manager took memory of its own.
  OM::Object* made = OM_create_object(id);
  EXPECT_TRUE(OM_valid_pointer(made));
  OM_delete_object(made);
}

TEST(SchemaForms, TextsAreSetByIndexAppendingAtTheCountAndUndone) {
  auto* arrays = OM::Create<Arrays>();
  // An index equal to the count appends, so 0 and then 1 grow the empty array, while the second 0
  // overwrites.
  arrays->m_words.SetValue(0, "a");
  arrays->m_words.SetValue(1, Zanth::UString("b"));
  arrays->m_words.SetValue(0, "c");
  EXPECT_THAT(arrays->Words(), ElementsAre("c", "b"));
  // With two elements, index 2 would append; 3 would leave a gap and is refused with the array
  // unchanged.
  EXPECT_EQ(RaisedCode([&] { arrays->m_words.SetValue(3, "x"); }), OM::kErrorIndexOutOfRange);
  EXPECT_THAT(arrays->Words(), ElementsAre("c", "b"));

  const int mark = UNDO_set_mark();
  // One overwrite and one append under the same mark: the undo has to restore both the old text
  // and the old length.
  arrays->m_words.SetValue(1, "d");
  arrays->m_words.SetValue(2, "e");
  EXPECT_THAT(arrays->Words(), ElementsAre("c", "d", "e"));
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  EXPECT_THAT(arrays->Words(), ElementsAre("c", "b"));
  OM_delete_object(arrays);
}

TEST(SchemaForms, EachReferenceSetterWritesOnlyTheKindOfArrayItNames) {
  auto* arrays = OM::Create<Arrays>();
  auto* target = OM::Create<Arrays>();
  auto* sub = OM_create_object(OM::SubObjectClassId);

  arrays->m_oneWay.SetOneWayPointerValue(Arrays::m_oneWayAttId, 0, target);
  EXPECT_EQ(arrays->m_oneWay[0], target);
  // Must be asked before the two-way write below: a one-way pointer does not enter its holder
  // among the target's referencers.
  EXPECT_THAT(OM_find_referencers(target), testing::IsEmpty());
  arrays->m_twoWay.SetTwoWayPointerValue(Arrays::m_twoWayAttId, 0, target);
  EXPECT_THAT(OM_find_referencers(target), ElementsAre(arrays));
  arrays->m_subs.SetSubObjectPointerValue(0, sub);
  EXPECT_EQ(OM_ask_top_object(sub), arrays);

  // The setters are tried with null, so the refusal is due to the kind of array and not to the
  // value; had one been carried out, the checks below would find a null in slot 0. The third call
  // fits its array but passes another attribute's id. The last passes no id, so the array itself
  // must tell its kind.
  const std::function<void()> refused[] = {
      [&] { arrays->m_oneWay.SetTwoWayPointerValue(Arrays::m_oneWayAttId, 0, nullptr); },
      [&] { arrays->m_twoWay.SetOneWayPointerValue(Arrays::m_twoWayAttId, 0, nullptr); },
      [&] { arrays->m_twoWay.SetTwoWayPointerValue(Arrays::m_oneWayAttId, 0, nullptr); },
      [&] { arrays->m_subs.SetOneWayPointerValue(Arrays::m_subsAttId, 0, nullptr); },
      [&] { arrays->m_twoWay.SetSubObjectPointerValue(0, nullptr); },
  };
  for (const auto& call : refused) EXPECT_EQ(RaisedCode(call), OM::kErrorBadAttribute);
  EXPECT_EQ(RaisedCode([&] { arrays->m_subs.SetSubObjectPointerValue(2, sub); }),
            OM::kErrorIndexOutOfRange);
  EXPECT_EQ(arrays->m_oneWay[0], target);
  EXPECT_EQ(arrays->m_twoWay[0], target);
  EXPECT_EQ(arrays->m_subs[0], sub);

  // Deleting the owner deletes the sub-object with it, while the target is only pointed at and
  // needs its own deletion.
  OM_delete_object(arrays);
  EXPECT_FALSE(OM_valid_pointer(sub));
  OM_delete_object(target);
}

TEST(SchemaForms, ArrayLengthAndRemovalTakeTheGeneratedCodesArguments) {
  auto* arrays = OM::Create<Arrays>();
  OM_vset_array_length(arrays, Arrays::m_wordsAttId, 3, 0);
  EXPECT_EQ(arrays->m_words.size(), 3);
  for (int i = 0; i < 3; ++i) arrays->m_words.SetValue(i, std::to_string(i).c_str());
  // Removes two elements starting at index 0, which leaves "2" of "0", "1", "2". The count is then
  // 1, so removing one element at index 1 is out of range.
  OM_remove_elems(arrays, Arrays::m_wordsAttId, 0, 2, 0, nullptr);
  EXPECT_THAT(arrays->Words(), ElementsAre("2"));
  EXPECT_EQ(RaisedCode([&] { OM_remove_elems(arrays, Arrays::m_wordsAttId, 1, 1, 0, nullptr); }),
            OM::kErrorIndexOutOfRange);
  OM_delete_object(arrays);
}

}  // namespace
}  // namespace test
