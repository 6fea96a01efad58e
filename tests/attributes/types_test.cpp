#include "qelutils/attributes/types.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "korv/storage.h"
#include "korv/text.h"
#include "support/errors.h"
#include "support/process.h"

namespace {

namespace A = Zanth::Attr;
using A::Attr;

TEST(AttrTypes, EveryTypeConvertsToEachCodingAndBack) {
  const struct {
    A::Type type;
    int es, ftn, zolp, qf;
  } rows[] = {
      {A::Null, 3, 4, 4, 4},   {A::Boolean, 8, 9, 8, 8}, {A::Integer, 0, 1, 1, 1},
      {A::Number, 1, 2, 2, 2}, {A::String, 4, 5, 5, 5},  {A::Date, 2, 3, 3, 3},
      {A::Any, 6, 7, 6, 6},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(A::AttrToEsType(r.type), r.es);
    EXPECT_EQ(A::AttrToFtnType(r.type), r.ftn);
    EXPECT_EQ(A::AttrToZolpType(r.type), r.zolp);
    EXPECT_EQ(A::AttrToQfunType(r.type), r.qf);
    EXPECT_EQ(A::EsToAttrType(static_cast<ES_attr_type_e_t>(r.es)), r.type);
    EXPECT_EQ(A::FtnToAttrType(static_cast<ES_ftn_attr_type_e_t>(r.ftn)), r.type);
    EXPECT_EQ(A::ZolpToAttrType(r.zolp), r.type);
    EXPECT_EQ(A::QfunToAttrType(r.qf), r.type);
  }
  EXPECT_EQ(A::EsToAttrType(ES_ATTR_REFERENCE_STRING), A::String);
  EXPECT_EQ(A::FtnToAttrType(ES_FTN_ATTR_REFERENCE_STRING), A::String);
  EXPECT_EQ(A::ZolpToAttrType(7), A::String);
  EXPECT_EQ(A::QfunToAttrType(7), A::String);
}

TEST(AttrTypes, InvalidCodesAndTypesRaise) {
  const std::function<void()> raisers[] = {
      [] { A::AttrToEsType(A::Invalid); },
      [] { A::AttrToFtnType(A::Invalid); },
      [] { A::AttrToZolpType(A::Invalid); },
      [] { A::AttrToQfunType(static_cast<A::Type>(7)); },
      [] { A::EsToAttrType(ES_ATTR_RESERVED); },
      [] { A::FtnToAttrType(ES_FTN_ATTR_RESERVED); },
      [] { A::ZolpToAttrType(0); },
      [] { A::QfunToAttrType(9); },
      [] { A::GetTypeString(static_cast<A::Type>(42)); },
  };
  for (const auto& raise : raisers) EXPECT_EQ(test::RaisedCode(raise), A::kErrorInvalidType);
  EXPECT_STREQ(A::GetTypeString(A::Any), "Any");
  EXPECT_EQ(A::GetTypeUString(A::Date), "Date");
  EXPECT_FALSE(A::IsTypeEqual(A::Any, A::Integer));
}

TEST(AttrTypes, EsRecordsKeepTheStoredDate) {
  const date_s date{2024, 7, 1, 12, 30, 0};
  ES_attr_value_s record{};
  A::AttrToEsValue(Attr(date), &record);
  EXPECT_EQ(record.type, ES_ATTR_DATE);
  EXPECT_EQ(A::EsValueToAttr(record).GetDateValue(), date);

  A::AttrToEsValue(Attr("Größe"), &record);
  EXPECT_STREQ(TEXT_ask_chars(record.value.text), "Größe");
  EXPECT_EQ(A::EsValueToAttr(record), Attr("Größe"));
  TEXT_free(record.value.text);

  record.type = ES_ATTR_ANY;
  EXPECT_EQ(A::EsValueToAttr(record).GetType(), A::Invalid);
  EXPECT_EQ(test::RaisedCode([&] { A::AttrToEsValue(Attr(), &record); }), A::kErrorInvalidType);
}

TEST(AttrTypes, QfRecordsHoldDatesInLocalTime) {
  test::SetVariable("TZ", "Europe/Berlin");
  const date_s summer{2024, 7, 1, 12, 30, 0};
  const date_s winter{2024, 1, 15, 8, 0, 0};
  for (const date_s& date : {summer, winter}) {
    QF_ATTR_value_s record{};
    A::AttrToQfunValue(Attr(date), &record);
    EXPECT_EQ(record.type, QF_ATTR_DATE);
    date_s local = null_date;
    CLOCK_qel_comp_to_date(record.value.date.date, record.value.date.time, &local);
    // In Berlin two hours on in summer and one in winter.
    EXPECT_EQ(local, test::LocalDateOf(date));
    EXPECT_EQ(A::QfunValueToAttr(record).GetDateValue(), date);
  }
}

TEST(AttrTypes, QfTextsFillTheCallersBufferOrANewOne) {
  const std::string longText(200, 'x');
  char buffer[A::kQfunTextBytes] = "";
  QF_ATTR_value_s record{};
  record.value.text = buffer;
  A::AttrToQfunValue(Attr(Zanth::UString(longText)), &record);
  EXPECT_EQ(record.value.text, buffer);
  EXPECT_EQ(std::string(buffer), std::string(A::kQfunTextChars, 'x'));

  QF_ATTR_value_s fresh{};
  Attr reference("ignored");
  reference.SetIsReferenceType(true);
  A::AttrToQfunValue(reference, &fresh);
  EXPECT_EQ(fresh.type, QF_ATTR_REFERENCE_STRING);
  EXPECT_STREQ(fresh.value.text, "ignored");
  const Attr back = A::QfunValueToAttr(fresh);
  EXPECT_TRUE(back.IsReferenceType());
  EXPECT_EQ(back.GetReferenceValue(), "ignored");
  SM_free(fresh.value.text);

  fresh.type = QF_ATTR_ANY;
  EXPECT_EQ(test::RaisedCode([&] { A::QfunValueToAttr(fresh); }), A::kErrorInvalidType);
  EXPECT_EQ(test::RaisedCode([&] { A::AttrToQfunValue(Attr(A::Any), &fresh); }),
            A::kErrorInvalidType);
}

TEST(AttrTypes, CopyOptionsStartWithEveryFlagSetAndNoPointers) {
  A::CopyUserAttributesOptions options;
  EXPECT_TRUE(options.GetOverwriteOption());
  EXPECT_TRUE(options.GetForceCopyAllAttributesOption());
  EXPECT_TRUE(options.GetIncludeOnlyBasicOption());
  EXPECT_TRUE(options.GetPreserveLocksOption());
  EXPECT_TRUE(options.GetPreserveExpressionReferencesOption());
  EXPECT_EQ(options.GetCopyAttributePredicate(), nullptr);
  EXPECT_EQ(options.GetExpCopyTagsMap(), nullptr);
  options.SetPreserveLocksOption(false);
  EXPECT_FALSE(options.GetExpOptions().GetPreserveLocksOption());
}

TEST(AttrTypes, OnlyANumberWithAUnitTypeChangesItsUnits) {
  Attr number(2.0);
  A::ConvertAttrUnits(nullptr, &number);
  EXPECT_EQ(number.GetUnitType(), nullptr);
  Attr text("x");
  A::ConvertAttrUnits(nullptr, &text);
  EXPECT_EQ(text, Attr("x"));
}

TEST(AttrTypes, UntilTheModuleStartsAWriteGoesToTheObjectItself) {
  auto* object = reinterpret_cast<Zanth::OM::MethodicObject*>(0x10);
  EXPECT_EQ(A::ResolveWriteTarget(object), object);
}

}  // namespace
