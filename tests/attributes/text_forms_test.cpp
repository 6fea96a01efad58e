#include "qelutils/attributes/text_forms.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "korv/om/part.h"
#include "korv/text.h"
#include "qelhost/parts.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/type_ref.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/info_window.h"
#include "support/errors.h"
#include "support/held_object.h"
#include "support/process.h"

namespace {

namespace A = Zanth::Attr;
using A::Attr;
using A::Desc;
using Zanth::UString;

/// The date `utc` as a user reads it: in local time, by the system's rules for its zone.
std::string Shown(const date_s& utc) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const date_s local = test::LocalDateOf(utc);
  char text[32] = "";
  std::snprintf(text, sizeof text, "%02d-%s-%04d %02d:%02d:%02d", local.day,
                kMonths[local.month - 1], local.year, local.hour, local.minute, local.second);
  return text;
}

TEST(AttrText, EachTypeShowsAsUsersReadIt) {
  test::SetVariable("TZ", "Europe/Berlin");
  A::InitModule(nullptr);
  Attr unset(A::Integer);
  EXPECT_EQ(A::GetUserStringValue(0u, unset), "");
  EXPECT_EQ(A::GetUserStringValue(0u, Attr(1.0 / 3.0)), "0.333333333333333");
  EXPECT_EQ(A::GetUserStringValue(0u, Attr(-4)), "-4");
  // In Berlin "05-Mar-2024 14:07:09".
  const date_s stored{2024, 3, 5, 13, 7, 9};
  EXPECT_EQ(A::GetUserStringValue(0u, Attr(stored)), Shown(stored))
      << "a stored date shows in local time";
  EXPECT_EQ(test::RaisedCode([] { A::GetUserStringValue(0u, Attr()); }), A::kErrorInvalidType);

  Zanth::Part::Unit::InitModule();
  Zanth::PART_part* part = Zanth::Host::CreatePart(Zanth::Part::Unit::METRIC_UNIT_SYSTEM);
  Attr length(25.4);
  length.SetUnitType(Zanth::Part::Unit::GetType(part, "Inch").GetType());
  EXPECT_EQ(A::GetUserStringValue(part, length), "1");
}

TEST(AttrText, ADefaultShowsInItsDescriptionsUnits) {
  A::InitModule(nullptr);
  Zanth::Part::Unit::InitModule();
  Zanth::PART_part* part = Zanth::Host::CreatePart(Zanth::Part::Unit::METRIC_UNIT_SYSTEM);
  auto* object = test::NewObject(part);
  const Zanth::Part::Unit::Type* inch = Zanth::Part::Unit::GetType(part, "Inch").GetType();
  Desc reach("Reach", A::Number);
  reach.SetUnitType(inch);
  reach.SetDefaultValue(Attr(25.4));
  ASSERT_TRUE(A::CreateDescription(reach, part->GetDAttributeDescriptionDepository()));
  Desc loose("Loose", A::Number);
  loose.SetUnitType(inch);
  loose.SetDefaultValue(Attr(50.8));
  Desc flag("Flag", A::Boolean);
  flag.SetDefaultValue(Attr(true));

  EXPECT_EQ(A::GetUserStringDefaultValue(object, reach), "1");
  EXPECT_EQ(A::GetUserStringDefaultValue(object->GetTag(), reach), "1");
  EXPECT_EQ(A::GetUserStringDefaultValue(object, loose), "2") << "a description stored nowhere";
  EXPECT_EQ(A::GetUserStringDefaultValue(object, flag), A::BoolToString(true));
  EXPECT_EQ(A::GetUserStringDefaultValue(object, Desc("Empty", A::Null)),
            A::GetUserStringValue(object, Attr(A::Null)));
  EXPECT_EQ(test::RaisedCode([&] { A::GetUserStringDefaultValue(object, Desc("Some", A::Any)); }),
            A::kErrorInvalidType);
}

TEST(AttrText, TextsBecomeValuesOfOtherTypes) {
  test::SetVariable("TZ", "Europe/Berlin");
  A::InitModule(nullptr);
  // The dates are read in local time: in Berlin "05-Jul-2024 14:07:09" and "05-Jan-2024 14:07:09".
  const date_s summer{2024, 7, 5, 12, 7, 9};
  const date_s winter{2024, 1, 5, 13, 7, 9};
  const struct {
    std::string text;
    A::Type type;
    bool converts;
    Attr value;
  } cases[] = {
      {"true", A::Boolean, true, Attr(true)},
      {"False", A::Boolean, true, Attr(false)},
      {"yes", A::Boolean, false, Attr()},
      {" 42x", A::Integer, true, Attr(42)},
      {"-2147483648", A::Integer, true, Attr(-2147483647 - 1)},
      {"4294967296", A::Integer, false, Attr()},
      {"2.5e3", A::Number, true, Attr(2500.0)},
      {"many", A::Number, false, Attr()},
      // As "%d" and "%le" read them: hexadecimal, infinities, and any white space before.
      {"0x1A", A::Number, true, Attr(26.0)},
      {"0x1p4", A::Number, true, Attr(16.0)},
      {"-0x10", A::Number, true, Attr(-16.0)},
      {"1e400", A::Number, true, Attr(HUGE_VAL)},
      {"\v42", A::Number, true, Attr(42.0)},
      {"\f42", A::Integer, true, Attr(42)},
      {"\r42", A::Integer, true, Attr(42)},
      {"\v-7", A::Integer, true, Attr(-7)},
      {"0x1A", A::Integer, true, Attr(0)},
      {"+-5", A::Number, false, Attr()},
      {"", A::String, false, Attr()},
      {Shown(summer), A::Date, true, Attr(summer)},
      {Shown(winter), A::Date, true, Attr(winter)},
      {"31-Feb-2024 00:00:00", A::Date, false, Attr()},
  };
  for (const auto& c : cases) {
    Attr out;
    EXPECT_EQ(A::ConvertStringAttrToOtherType(Attr(c.text.c_str()), c.type, &out), c.converts)
        << c.text;
    EXPECT_EQ(out, c.value) << c.text;
    if (c.type == A::Date && c.converts) {
      EXPECT_EQ(A::GetUserStringValue(0u, out), c.text) << "a date survives the text";
    }
  }
}

TEST(AttrText, TypedTextTriplesSetTheTitleWhateverTheAnswer) {
  const struct {
    const char* word;
    const char* text;
    bool made;
    A::Type type;
    Attr value;
  } cases[] = {
      {"", "plain", true, A::String, Attr("plain")},
      {"bool", "True", true, A::Boolean, Attr(false)},
      {"int", "abc", true, A::Integer, Attr(0)},
      {"real", "1.5", true, A::Number, Attr(1.5)},
      {"real", "0x20", true, A::Number, Attr(32.0)},
      {"real", "+-5", true, A::Number, Attr(0.0)},
      {"time", "2024-03-09T14:05:00Z", true, A::Date, Attr(date_s{2024, 3, 9, 14, 5, 0})},
      {"reference", "x", false, A::Invalid, Attr()},
      {"colour", "x", false, A::Invalid, Attr()},
  };
  for (const auto& c : cases) {
    const Zanth::TextPtr title(TEXT_init_string("Finish"));
    const Zanth::TextPtr word(TEXT_init_string(c.word));
    const Zanth::TextPtr text(TEXT_init_string(c.text));
    Desc desc;
    Attr value;
    EXPECT_EQ(A::TextToAttr(title.get(), *c.word ? word.get() : nullptr, text.get(), &desc, &value),
              c.made)
        << c.word;
    EXPECT_EQ(desc.GetTitle(), "Finish") << c.word;
    EXPECT_EQ(desc.GetType(), c.type) << c.word;
    EXPECT_EQ(value, c.value) << c.word;
  }
}

TEST(AttrText, TheListingPutsOneRowPerValueIntoTheInformationWindow) {
  auto* object = test::NewObject(PART_create());
  EXPECT_FALSE(A::ListUserAttributes(object->GetTag(), A::Any));
  object->SetUserAttribute(Desc("Count", A::Integer), Attr(3));
  Desc holes("Holes", A::String);
  holes.SetArray(true);
  Attr second("b");
  second.SetIndex(1);
  object->SetUserAttribute(holes, Attr("a"));
  object->SetUserAttribute(holes, second);
  ASSERT_TRUE(A::ListUserAttributes(object->GetTag(), A::Integer));
  const UString text =
      Zanth::Vaziver::InfoWindow::GetDocumentContext()->ToString(Zanth::Vaziver::kPlainText);
  EXPECT_THAT(text.view(), testing::HasSubstr("Count"));
  EXPECT_THAT(text.view(), testing::HasSubstr("3 (Integer)"));
  EXPECT_THAT(text.view(), testing::HasSubstr("Holes[1]"));
}

}  // namespace
