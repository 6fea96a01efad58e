// Reading and writing through the facade, by tag and by object, with the host's service.
#include <gmock/gmock.h>

#include "korv/om/part.h"
#include "korv/text.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/types.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;
using Zanth::UString;

// Makes a part for each call, so two tags from here belong to objects in different parts.
unsigned NewTag() {
  auto* object = test::NewObject(PART_create());
  return object->GetTag();
}

// Numbers the elements by position, except that the element at skip gets the next higher index:
// {1, 2} with skip 1 yields the indices 0 and 2. The default of 99 lies beyond the lists used here
// and so changes nothing.
A::AttrVector Elements(std::initializer_list<int> values, unsigned skip = 99) {
  A::AttrVector vector;
  unsigned index = 0;
  for (int value : values) {
    Attr element(value);
    element.SetIndex(index == skip ? index + 1 : index);
    vector.push_back(element);
    ++index;
  }
  return vector;
}

TEST(AttrFacade, EveryTypeSetByTagReadsBackInAnyLetterCase) {
  const unsigned tag = NewTag();
  const date_s made{2024, 3, 5, 14, 7, 9};
  A::SetUserAttribute(tag, "Null");
  A::SetUserAttribute(tag, "Flag", true);
  A::SetUserAttribute(tag, "Count", 3);
  A::SetUserAttribute(tag, "Length", 25.4);
  // A literal is a pointer, and C++ ranks the conversion of a pointer to bool above one to a class
  // such as UString. Without an overload that takes the text itself, this value would be stored as
  // a Boolean.
  A::SetUserAttribute(tag, UString("Name"), "bracket");
  A::SetUserAttribute(tag, "Made", made);
  Desc holes("Holes", A::Integer);
  holes.SetArray(true);
  A::SetUserAttribute(tag, holes, Elements({10, 11, 12}));

  bool flag = false;
  int count = 0;
  double length = 0;
  UString name;
  date_s date = null_date;
  EXPECT_TRUE(A::GetUserAttribute(tag, "FLAG", &flag) && flag);
  EXPECT_TRUE(A::GetUserAttribute(tag, "count", &count));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(A::GetUserAttribute(tag, UString("LENGTH"), &length));
  EXPECT_EQ(length, 25.4);
  EXPECT_TRUE(A::GetUserAttribute(tag, "name", &name));
  EXPECT_EQ(name, "bracket") << "a literal text is a String, not a Boolean";
  EXPECT_TRUE(A::GetUserAttribute(tag, "made", &date));
  EXPECT_EQ(date, made);
  Attr any;
  EXPECT_TRUE(A::GetUserAttribute(tag, "null", A::Any, &any));
  EXPECT_EQ(any.GetType(), A::Null);

  const Zanth::TextPtr title(TEXT_init_string("Name"));
  // The text handed out belongs to the caller, who frees it; the title is freed by its TextPtr.
  TEXT_s* text = nullptr;
  ASSERT_TRUE(A::GetUserAttribute(tag, title.get(), &text));
  EXPECT_STREQ(TEXT_ask_chars(text), "bracket");
  TEXT_free(text);

  int untouched = 7;
  EXPECT_FALSE(A::GetUserAttribute(tag, "Length", &untouched)) << "a wrong type answers false";
  EXPECT_EQ(untouched, 7);

  // The sought title differs in case from the stored one, and the vector receives the whole array
  // at once.
  Desc sought("HOLES", A::Integer);
  A::AttrVector values;
  ASSERT_TRUE(A::GetUserAttribute(tag, &sought, &values));
  EXPECT_EQ(values.size(), 3u);
  // Six single attributes and three elements of Holes make 9. With the last argument true the
  // array counts once, which makes 7. The integers are Count and the three elements, so 4.
  EXPECT_EQ(A::GetUserAttributeCount(tag), 9);
  EXPECT_EQ(A::GetUserAttributeCount(tag, A::Iterator(), true), 7);
  EXPECT_EQ(A::GetUserAttributeCount(tag, A::Integer), 4);
  EXPECT_TRUE(A::HasUserAttribute(tag, UString("holes"), A::Integer, 2));
  // Holes has the indices 0 to 2, so 3 is the first that is missing.
  EXPECT_FALSE(A::HasUserAttribute(tag, UString("holes"), A::Integer, 3));
  EXPECT_FALSE(A::HasUserAttribute(0u, "Count", A::Integer));
}

TEST(AttrFacade, VectorsAndNullAttributesAreChecked) {
  const unsigned tag = NewTag();
  Desc holes("Holes", A::Integer);
  holes.SetArray(true);
  // The second element carries index 2 in a vector of two, where 1 is the highest allowed. Setting
  // is not rolled back when this is found.
  EXPECT_EQ(test::RaisedCode([&] {
              A::SetUserAttribute(tag, holes, Elements({1, 2}, 1));
            }),
            A::kErrorIndexOutOfRange);
  EXPECT_TRUE(A::HasUserAttribute(tag, UString("Holes"), A::Integer, 0))
      << "elements set before the error stay";
  EXPECT_EQ(test::RaisedCode([&] {
              A::SetUserAttribute(tag, Desc("Single", A::Integer), Elements({1, 2}));
            }),
            A::kErrorNotAnArray);
  // A vector of one element is accepted for a description that is no array; two elements are not.
  EXPECT_TRUE(A::SetUserAttribute(tag, Desc("Single", A::Integer), Elements({5})).IsAssigned());
  EXPECT_TRUE(A::SetUserAttribute(tag, holes, A::AttrVector()).IsEmpty());
  // Tag 0 names no object. A description without a value raises an error even then, while a proper
  // value merely gives an empty result.
  EXPECT_EQ(test::RaisedCode([&] { A::SetUserAttribute(0u, Desc("N", A::Integer)); }),
            A::kErrorInvalidType);
  EXPECT_TRUE(A::SetUserAttribute(0u, "Anything", 1).IsEmpty());
}

// The resolver below is a lambda without captures, which can still reach a variable of namespace
// scope, so its target is kept here.
OM::MethodicObject* g_redirect = nullptr;

TEST(AttrFacade, SettingByTagGoesThroughTheResolverAndRemovingDoesNot) {
  const unsigned tag = NewTag();
  const unsigned other = NewTag();
  g_redirect = A::ObjectOfTag(other);
  // From here on the resolver answers with the object of other, whichever object it is given.
  A::InitModule([](OM::MethodicObject*) { return g_redirect; });
  A::SetUserAttribute(tag, "Count", 1);
  EXPECT_FALSE(A::HasUserAttribute(tag, "Count", A::Integer));
  EXPECT_TRUE(A::HasUserAttribute(other, "Count", A::Integer));
  // Setting by object does not ask the resolver. The attribute lands on the object of tag, which
  // is why the removal by that tag finds something to remove while the one on other stays.
  A::SetUserAttribute(A::ObjectOfTag(tag), "Count", 2);
  EXPECT_TRUE(A::RemoveUserAttribute(tag, "Count", A::Integer));
  EXPECT_TRUE(A::HasUserAttribute(other, "Count", A::Integer));
  EXPECT_EQ(A::Attr::GetDateToStringFormat(), "%d-%b-%Y %H:%M:%S");
  EXPECT_TRUE(A::RemoveUserAttributes(other));
  EXPECT_FALSE(A::IsUserAttribute(other));
}

}  // namespace
