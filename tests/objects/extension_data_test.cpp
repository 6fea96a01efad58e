/*
 * Builds a part whose first object owns an extension data with 24 named elements, then checks that
 * same content after an undo, after loading in another process and after the deletion of the
 * referenced object is undone. The builder and the checker form a pair: object positions, element
 * names and values written in one are repeated in the other. The remaining tests use free-standing
 * objects for names, index limits, the hooks of reference elements, factory signatures and class
 * properties.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/om/undo.h"
#include "qelutils/attributes/class_properties.h"
#include "qelutils/attributes/data_elements.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using namespace Zanth;
using namespace Zanth::BaseTypes;
using testing::ElementsAre;

// Needs more than 32 bits: the low 32 bits of -(2^50) are all zero, so a value cut to an int on
// its way would read back as 0.
constexpr long long kWide = -(1LL << 50);

/// A part that holds an owner, with an element of every kind, and the target of its references.
PART_part* PartWithEveryElement() {
  PART_part* part = PART_create();
  // Creation order matters: the owner becomes object 0 and the target object 1, and DataOf and
  // ExpectEveryElement find them by these positions.
  OM::HostObject* owner = part->CreateHostObject();
  OM::HostObject* target = part->CreateHostObject();
  const unsigned int tag = target->GetTag();
  ExtensionData* data = ExtensionDataFactory::Create();
  owner->AddSubObject(data);
  // The order of this list fixes the index of each element. An array carries the name of its
  // single element plus an "s" and holds two values, first the zero, null, false or empty one and
  // then a telling one; ExpectKind relies on both habits.
  for (DataElement* element : std::initializer_list<DataElement*>{
           BoolElementFactory::Create("bool", true),
           BoolArrayElementFactory::Create("bools", {false, true}),
           ByteElementFactory::Create("byte", 200),
           ByteArrayElementFactory::Create("bytes", {0, 255}),
           IntElementFactory::Create("int", -3),
           IntArrayElementFactory::Create("ints", {0, -4}),
           Int64ElementFactory::Create("int64", kWide),
           Int64ArrayElementFactory::Create("int64s", {0, kWide}),
           DoubleElementFactory::Create("double", 0.1),
           DoubleArrayElementFactory::Create("doubles", {0, -2.5}),
           UStringElementFactory::Create("text", "Maß"),
           UStringArrayElementFactory::Create("texts", {"", "ß"}),
           KvrTagElementFactory::Create("kernel", 77),
           KvrTagArrayElementFactory::Create("kernels", {0, 78}),
           SubObjectElementFactory::Create("sub", IntElementFactory::Create("inner", 1)),
           SubObjectArrayElementFactory::Create("subs",
                                                {nullptr, IntElementFactory::Create("inner", 2)}),
           TagElementFactory::Create("tag", tag),
           TagArrayElementFactory::Create("tags", {0, tag}),
           OneWayTagElementFactory::Create("one-way tag", tag),
           OneWayTagArrayElementFactory::Create("one-way tags", {0, tag}),
           PointerElementFactory::Create("pointer", target),
           PointerArrayElementFactory::Create("pointers", {nullptr, target}),
           OneWayPointerElementFactory::Create("one-way pointer", target),
           OneWayPointerArrayElementFactory::Create("one-way pointers", {nullptr, target}),
       }) {
    data->Add(element);
  }
  return part;
}

// Goes by position: the first object of the part, then its first sub-object. It is looked up anew
// at each call, so it works alike for a part that was built, undone or loaded.
ExtensionData* DataOf(const PART_part* part) {
  return OM::Cast<ExtensionData>(
      OM::Cast<OM::HostObject>(part->GetObjects()[0])->GetSubObjects()[0]);
}

// Casts to the class the caller names; the tests that need no more than the address of an element
// ask for DataElement.
template <class Element>
Element* Named(const PART_part* part, const char* name) {
  return OM::Cast<Element>(DataOf(part)->GetDataElement(name));
}

// T() is the expected first value of the array, so T decides what counts as empty. The caller
// names T where deduction would pick another type: "Maß" alone would give const char*, whose T()
// is a null pointer and not an empty string.
template <class Single, class Array, class T>
void ExpectKind(const PART_part* part, const std::string& name, T single, T last) {
  SCOPED_TRACE(name);
  EXPECT_EQ(Named<Single>(part, name.c_str())->GetValue(), single);
  const Array* array = Named<Array>(part, (name + "s").c_str());
  // A wrong length leaves this helper before the reads by index below; the calling test carries on
  // with the next kind.
  ASSERT_EQ(array->GetNumberOfValues(), 2);
  EXPECT_EQ(array->GetNthValue(0), T());
  EXPECT_EQ(array->GetNthValue(1), last);
}

void ExpectEveryElement(const PART_part* part) {
  // The expected tag is read from the target as it is now, not remembered from the time of
  // building, so the check also fits a loaded part whose objects have new tags.
  OM::TaggedObject* target = part->GetObjects()[1];
  ASSERT_EQ(DataOf(part)->GetNumberOfDataElements(), 24);
  // The list began with bool, bools, byte, bytes, int, ints, which puts "ints" at index 5.
  EXPECT_STREQ(DataOf(part)->GetNthDataElement(5)->GetName(), "ints");
  ExpectKind<BoolElement, BoolArrayElement>(part, "bool", true, true);
  ExpectKind<ByteElement, ByteArrayElement>(part, "byte", 200, 255);
  ExpectKind<IntElement, IntArrayElement>(part, "int", -3, -4);
  ExpectKind<Int64Element, Int64ArrayElement>(part, "int64", kWide, kWide);
  ExpectKind<DoubleElement, DoubleArrayElement>(part, "double", 0.1, -2.5);
  ExpectKind<UStringElement, UStringArrayElement, UString>(part, "text", "Maß", "ß");
  ExpectKind<KvrTagElement, KvrTagArrayElement>(part, "kernel", 77, 78);
  ExpectKind<TagElement, TagArrayElement>(part, "tag", target->GetTag(), target->GetTag());
  ExpectKind<OneWayTagElement, OneWayTagArrayElement>(part, "one-way tag", target->GetTag(),
                                                      target->GetTag());
  ExpectKind<PointerElement, PointerArrayElement, OM::Object*>(part, "pointer", target, target);
  ExpectKind<OneWayPointerElement, OneWayPointerArrayElement, OM::Object*>(part, "one-way pointer",
                                                                           target, target);
  // Sub-objects are compared by the number inside them, 1 and 2, because a loaded part holds them
  // at addresses the test cannot know beforehand.
  EXPECT_EQ(OM::Cast<IntElement>(Named<SubObjectElement>(part, "sub")->GetValue())->GetValue(), 1);
  EXPECT_EQ(
      OM::Cast<IntElement>(Named<SubObjectArrayElement>(part, "subs")->GetNthValue(1))->GetValue(),
      2);
}

// Copies the addresses, so the result stays as it was while the data changes, and two such lists
// compare equal when the same elements stand in the same order.
std::vector<DataElement*> ElementsOf(const ExtensionData* data) {
  return {data->GetDataElementsRange().begin(), data->GetDataElementsRange().end()};
}

TEST(ExtensionData, UndoRestoresValuesOrderAddressesAndTagsAcrossTwoMarks) {
  PART_part* part = PartWithEveryElement();
  OM::TaggedObject* owner = part->GetObjects()[0];
  const unsigned int tag = owner->GetTag();
  ExtensionData* data = DataOf(part);
  const std::vector<DataElement*> before = ElementsOf(data);

  // The edits between the marks and those after the second one are kept apart on purpose: "int"
  // goes from -3 to 8 and then to 9, so the value shows which mark was reached.
  const int first = UNDO_set_mark();
  Named<IntElement>(part, "int")->SetValue(8);
  // Index 2 equals the present length of "texts", so this write appends a third value.
  Named<UStringArrayElement>(part, "texts")->SetNthValue(2, "more");
  Named<TagArrayElement>(part, "tags")->SetNumberOfValues(1);
  DataElement* removed = before[1];
  // Takes "bools" out of the data without deleting it. It therefore outlives the owner below,
  // while the elements still in the data die with it.
  data->Remove(removed);
  data->Add(IntElementFactory::Create("new", 1));
  const std::vector<DataElement*> between = ElementsOf(data);

  const int second = UNDO_set_mark();
  Named<IntElement>(part, "int")->SetValue(9);
  OM_delete_object(owner);
  EXPECT_TRUE(std::ranges::none_of(between, OM_valid_pointer));
  EXPECT_TRUE(OM_valid_pointer(removed));

  UNDO_to_mark(second);
  // Addresses are compared, not contents: undoing the deletion has to bring the elements back
  // where they were, with "bools" still out and "new" still in.
  EXPECT_EQ(ElementsOf(data), between);
  EXPECT_EQ(Named<IntElement>(part, "int")->GetValue(), 8);
  UNDO_to_mark(first);
  // The tag taken before the first mark leads to the revived owner again.
  EXPECT_EQ(OM::TagToTypedPointer(tag), owner);
  EXPECT_EQ(ElementsOf(data), before);
  // "bools" is back under the data, so climbing from it ends at the owner.
  EXPECT_EQ(OM_ask_top_object(removed), owner);
  ExpectEveryElement(part);
}

TEST(ExtensionData, LoadsInANewProcessWithReferencesToTheLoadedObjects) {
  const std::string path = test::TempPath("elements.prt");
  // The part is built and saved in the other process, so this one gets the elements from the file
  // and from nothing else.
  test::InNewProcess([&] { PART_save(PartWithEveryElement(), path); });
  PART_create();  // The loaded objects get other tags than they had.
  ExpectEveryElement(PART_load(path));
}

TEST(ExtensionData, OnlyTwoWayElementsAreReferencersButAllLoseADeletedTarget) {
  PART_part* part = PartWithEveryElement();
  OM::Object* target = part->GetObjects()[1];
  const auto named = [&](const char* name) { return Named<DataElement>(part, name); };
  // The addresses are taken before the deletion and the matcher also checks order, so its second
  // use shows the same four elements in the same order after the undo.
  const auto two_way =
      ElementsAre(named("tag"), named("tags"), named("pointer"), named("pointers"));
  EXPECT_THAT(OM_find_referencers(target), two_way);

  const int mark = UNDO_set_mark();
  OM_delete_object(target);
  // Two-way or one-way, a tag drops to 0 when its target dies, though the one-way holder was not
  // listed as a referencer.
  EXPECT_EQ(Named<TagElement>(part, "tag")->GetValue(), 0u);
  EXPECT_EQ(Named<OneWayTagElement>(part, "one-way tag")->GetValue(), 0u);
  UNDO_to_mark(mark);
  ExpectEveryElement(part);
  EXPECT_THAT(OM_find_referencers(target), two_way);
}

TEST(ExtensionData, ReferenceElementsAnswerTheHooksFromTheirFlags) {
  // Asks the four hooks in a fixed order: transfer, permission to delete, deletion along with the
  // holder, and notice on update. The slots start as false, so a true was written by the hook.
  const auto answers = [](const ReferenceElement* element, const OM::AttributeId& attribute) {
    std::array<bool, 4> said = {};
    element->traverse_on_xfer(nullptr, attribute, &said[0]);
    element->allow_delete(nullptr, attribute, &said[1]);
    element->traverse_on_delete(nullptr, attribute, &said[2]);
    element->notify_on_update(nullptr, attribute, &said[3]);
    return said;
  };
  ReferenceElement* two_way = PointerElementFactory::Create("", nullptr);
  ReferenceElement* one_way = OneWayTagArrayElementFactory::Create("", {});
  // These are the answers of a new two-way element, before a flag is touched.
  EXPECT_THAT(answers(two_way, PointerElement::m_valueAttId), ElementsAre(true, true, false, true));
  // Turns each flag away from its initial value, so the two-way element must change all four
  // answers.
  for (ReferenceElement* element : {two_way, one_way}) {
    element->SetTraverseOnXfer(false);
    element->SetAllowDelete(false);
    element->SetTraverseOnDelete(true);
    element->SetNotifyOnUpdate(false);
  }
  EXPECT_THAT(answers(two_way, PointerElement::m_valueAttId),
              ElementsAre(false, false, true, false));
  // The flags speak for the value attribute; asked about the name attribute, the same element
  // still gives the initial answers.
  EXPECT_THAT(answers(two_way, DataElement::m_nameAttId), ElementsAre(true, true, false, true));
  // A one-way element follows its two traverse flags but still allows the deletion and still
  // answers true to the notice, although both of those flags are now false.
  EXPECT_THAT(answers(one_way, OneWayTagArrayElement::m_valueAttId),
              ElementsAre(false, true, true, true));
}

TEST(ExtensionData, NamesAreUniqueByteForByte) {
  const test::LogCapture log;
  ExtensionData* data = ExtensionDataFactory::Create();
  // Five adds end in three elements and two refusals. The second "Length" is one of them, "length"
  // differs by its first byte and is accepted, and null and "" count as the same name.
  for (const char* name :
       std::initializer_list<const char*>{"Length", "length", nullptr, "Length", ""}) {
    data->Add(IntElementFactory::Create(name, 0));
  }
  EXPECT_EQ(data->GetNumberOfDataElements(), 3);
  const std::string refusal = "Never condition true: GetDataElement(data->GetName()) != nullptr\n";
  EXPECT_EQ(log.assertions(), refusal + refusal);

  // This element shares a name with one in the data but was not added. Removal goes by the object,
  // so the stored "Length" has to stay for the next line.
  data->Remove(IntElementFactory::Create("Length", 0));
  // A deleted element leaves its slot behind: "length" is still at index 1, and the lookup by name
  // has to pass over the empty slot 0.
  OM_delete_object(data->GetDataElement("Length"));
  EXPECT_EQ(data->GetDataElement("length"), data->GetNthDataElement(1));
}

// The protected initialiser, named through a class that only lifts its access.
struct ExtensionDataInit : ExtensionData {
  using ExtensionData::InitCreate;
};

TEST(ExtensionData, FactoriesTakeTheDeclaredFormsAndAListNeedsNoInitialising) {
  // Assigning to a function pointer of this exact type compiles when one overload has the declared
  // form, so the signature itself is under test.
  Int64ArrayElement* (*make)(const char*, const Zanth::vector<long long>&) =
      &Int64ArrayElementFactory::Create;
  const Zanth::vector<long long> values = {kWide, 3};
  EXPECT_THAT(make("wide", values)->GetValueRange(), ElementsAre(kWide, 3));

  ExtensionData* data = ExtensionDataFactory::Create();
  data->Add(IntElementFactory::Create("kept", 1));
  // The using declaration changes the access and not the owner of the member, so the pointer has
  // the type of an ExtensionData member and may be called on a plain ExtensionData.
  void (ExtensionData::*init)() = &ExtensionDataInit::InitCreate;
  (data->*init)();
  EXPECT_EQ(data->GetNumberOfDataElements(), 1);
}

TEST(ExtensionData, AnIndexOutsideTheArrayRaisesOnEitherSide) {
  ByteArrayElement* bytes = ByteArrayElementFactory::Create("bytes", {});
  bytes->SetNthValue(0, 7);
  // The length is 1 by now, after a write at index 0 of the empty array appended. A write at 1
  // would append again, so 2 is the first index refused above and -1 the first below.
  for (const int index : {-1, 2}) {
    EXPECT_EQ(test::RaisedCode([&] { bytes->SetNthValue(index, 1); }), OM::kErrorIndexOutOfRange);
    EXPECT_EQ(test::RaisedCode([&] { bytes->GetNthValue(index); }), OM::kErrorIndexOutOfRange);
  }
  EXPECT_THAT(bytes->GetValueRange(), ElementsAre(7));
  // The array of strings differs: a read outside it gives an empty string and raises nothing.
  EXPECT_EQ(UStringArrayElementFactory::Create("texts", {})->GetNthValue(-1), "");
}

TEST(ClassProperties, AreAnsweredOnlyWhereTheyWerePut) {
  int id = OM::kNoClass;
  OM::AttributeId attribute;
  // Registration fills in id and attribute, so the questions below must come after it. The object
  // stays in scope until they are answered.
  const OM::ClassRegistrant marked(
      {.name = "Marked",
       .parent = "Zanth::OM::Object",
       .properties = {kComplexInputType},
       .attributes =
           {OM::OptionalAttribute<int>("m_input", 1, attribute).With({kIsObjectInputType})}},
      &id, nullptr, 0);
  EXPECT_TRUE(HasClassPropertyComplexInputType(id));
  EXPECT_FALSE(HasClassPropertyNotSavedToDovecrest(id));
  EXPECT_FALSE(HasClassPropertyComplexInputType(IntElementClassId));
  EXPECT_TRUE(HasAttributePropertyIsObjectInputType(id, attribute));
  // A property put on the class does not show on its attribute.
  EXPECT_FALSE(HasAttributePropertyComplexInputType(id, attribute));
}

}  // namespace
