// Recording, replaying and trapping the calls of the palette and width classes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "automation/recorded_calls.h"
#include "kog/journal.h"
#include "kog/properties.h"
#include "kog/session.h"
#include "kog/test_print.h"
#include "korv/om/registration.h"
#include "korv/om/undo.h"
#include "korv/storage.h"
#include "qelutils/automation/color_width_journal.h"
#include "qelutils/automation/journal_indicators.h"
#include "support/errors.h"

namespace {

namespace OM = Zanth::OM;
namespace KOG = Zanth::KOG;
using namespace Zanth::Vaziver;
using Zanth::Automation::ColorDefinition_Interface;

ColorDefinition* ColourOf(CDF* palette, int index) {
  int count = 0;
  OM::Object** array = nullptr;
  palette->GetColorDefinitions(&count, &array);
  auto* colour = OM::Cast<ColorDefinition>(array[index]);
  SM_free(array);
  return colour;
}

std::string Signatures(const std::deque<KOG::Call>& calls) {
  std::string text;
  for (const KOG::Call& call : calls) text += call.GetSignature() + "\n";
  return text;
}

TEST(Journalled, EntryPointsRecordInOrderAreUndoneAndReplayAgain) {
  CDF* palette = CDFFactory::Create();
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  EXPECT_TRUE(KOG::GetRecords().empty());
  XJA_WIDTH_DEFINITION_set_use(widths, 1);
  EXPECT_TRUE(KOG::GetRecords().empty()) << "nothing is kept until recording starts";

  KOG_start_recording();
  int count = 0;
  OM::Object** array = nullptr;
  ASSERT_EQ(XJA_CDF_get_color_definitions(palette, &count, &array), 0);
  auto* colour = OM::Cast<ColorDefinition>(array[5]);
  SM_free(array);

  const int mark = UNDO_set_mark();
  const JA_COLOR_DEFINITION_rgb_s rgb{0.1, 0.2, 0.3};
  EXPECT_EQ(XJA_COLOR_DEFINITION_set_color_index(colour, 42), 0);
  EXPECT_EQ(XJA_COLOR_DEFINITION_set_color_name(colour, "Ochre"), 0);
  EXPECT_EQ(XJA_COLOR_DEFINITION_set_color_values(colour, &rgb), 0);
  EXPECT_EQ(XJA_WIDTH_DEFINITION_set_single_width(widths, 0.35), 0);
  char* name = nullptr;
  EXPECT_EQ(XJA_COLOR_DEFINITION_get_color_name(colour, &name), 0);
  EXPECT_STREQ(name, "Ochre");
  SM_free(name);

  const std::deque<KOG::Call> recorded = test::RecordsSoFar();
  EXPECT_EQ(Signatures(recorded),
            "VyrnOpen.ColorDefinition[] VyrnOpen.CDF.GetColorDefinitions()\n"
            "System.Void VyrnOpen.ColorDefinition.SetColorIndex(System.Int32 colorIdx)\n"
            "System.Void VyrnOpen.ColorDefinition.SetColorName(System.String colorName)\n"
            "System.Void VyrnOpen.ColorDefinition.SetColorValues(VyrnOpen.ColorDefinitionRgb "
            "colorVals)\n"
            "System.Void VyrnOpen.WidthDefinition.SetSingleWidth(System.Double singleWidth)\n"
            "System.String VyrnOpen.ColorDefinition.GetColorName()\n");
  const auto& definitions = recorded[0].GetArguments().at(0);
  EXPECT_EQ(definitions.name, "colordefinitions");
  EXPECT_TRUE(definitions.output && definitions.written);
  EXPECT_EQ(definitions.objects.size(), 217u);
  EXPECT_EQ(recorded[0].GetKind(), 0);
  EXPECT_EQ(recorded[1].GetKind(), 2);
  EXPECT_EQ(recorded[1].GetMethod(), "ColorIndex");
  EXPECT_EQ(recorded[1].GetArguments().at(0).name, "coloridx");
  EXPECT_EQ(recorded[1].GetArguments().at(0).intValue, 42);
  EXPECT_EQ(recorded[1].GetThis(), definitions.objects[5]);
  EXPECT_EQ(recorded[2].GetArguments().at(0).text, "Ochre");
  EXPECT_EQ(recorded[3].GetArguments().at(0).bytes.size(), sizeof rgb);
  EXPECT_EQ(recorded[4].GetArguments().at(0).doubleValue, 0.35);
  EXPECT_EQ(recorded[5].GetKind(), 1);
  EXPECT_EQ(recorded[5].GetArguments().at(0).text, "Ochre");
  for (const KOG::Call& call : recorded) EXPECT_TRUE(call.IsEnded() && call.GetCode() == 0);

  UNDO_to_mark(mark);
  EXPECT_EQ(colour->GetClrIndex(), 0);
  EXPECT_EQ(colour->GetClrName(), nullptr);
  EXPECT_EQ(widths->GetSingleWidth(), 0.0);

  EXPECT_EQ(KOG::Replay(recorded), std::vector<int>(6, 0));
  EXPECT_EQ(colour->GetClrIndex(), 42);
  EXPECT_STREQ(colour->GetClrName(), "Ochre");
  JA_COLOR_DEFINITION_rgb_s read{};
  colour->GetClrVals(&read);
  EXPECT_EQ(read.blue, 0.3);
  EXPECT_EQ(widths->GetSingleWidth(), 0.35);
  EXPECT_FALSE(KOG_is_replaying());
  ASSERT_EQ(KOG::GetRecords().size(), 12u) << "the replayed calls are recorded too";
  EXPECT_EQ(KOG::GetRecords()[7].GetArguments().at(0).intValue, 42);
}

template <class T>
T* ElementOf(int count, OM::Object** array, int index) {
  auto* element = OM::Cast<T>(index < count ? array[index] : nullptr);
  SM_free(array);
  return element;
}

/// Whether `text` is `expected`; frees it.
bool Took(char* text, const char* expected) {
  const bool same = text != nullptr && std::string(text) == expected;
  SM_free(text);
  return same;
}

TEST(Journalled, EachEntryPointRunsItsOwnBodyAndRecordsItsOwnCall) {
  CDF* palette = CDFFactory::Create();
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  ColorDefinition* colour = ColourOf(palette, 4);
  int count = 0;
  OM::Object** array = nullptr;
  widths->GetCustomWidths(&count, &array);
  auto* custom = ElementOf<CustomWidth>(count, array, 3);
  widths->GetColorWidths(&count, &array);
  auto* coloured = ElementOf<ColorWidth>(count, array, 4);
  // Each member holds a value of its own, so that a call that reaches another member shows.
  colour->SetClrIndex(11);
  colour->SetFavoriteIndex(12);
  colour->SetClrName("before");
  const JA_COLOR_DEFINITION_rgb_s before{0.5, 0.25, 0.125};
  colour->SetClrVals(&before);
  widths->SetUse(21);
  widths->SetSingle(22);
  widths->SetSingleWidth(2.5);
  widths->SetSingleSource(24);
  widths->SetUnits(25);
  coloured->SetWidth(3.5);
  coloured->SetWidthSource(32);
  custom->SetWidth(4.5);
  custom->SetName("custom");

  int i = 0;
  double d = 0;
  char* text = nullptr;
  JA_COLOR_DEFINITION_rgb_s rgb{};
  const JA_COLOR_DEFINITION_rgb_s after{1, 0.75, 0.5};
  constexpr int kGet = 1, kSet = 2, kMethod = 0;
  const struct {
    std::function<int()> call;
    std::function<bool()> ran;
    int kind;
    const char* name;
    const char* signature;
    const char* argument;
  } cases[] = {
      {[&] { return XJA_CDF_get_color_definitions(palette, &count, &array); },
       [&] { return ElementOf<ColorDefinition>(count, array, 4) == colour && count == 217; },
       kMethod, "GetColorDefinitions",
       "VyrnOpen.ColorDefinition[] VyrnOpen.CDF.GetColorDefinitions()", "colordefinitions"},
      {[&] { return XJA_COLOR_DEFINITION_get_color_index(colour, &i); }, [&] { return i == 11; },
       kGet, "ColorIndex", "System.Int32 VyrnOpen.ColorDefinition.GetColorIndex()", "coloridx"},
      {[&] { return XJA_COLOR_DEFINITION_set_color_index(colour, 111); },
       [&] { return colour->GetClrIndex() == 111; }, kSet, "ColorIndex",
       "System.Void VyrnOpen.ColorDefinition.SetColorIndex(System.Int32 colorIdx)", "coloridx"},
      {[&] { return XJA_COLOR_DEFINITION_get_color_name(colour, &text); },
       [&] { return Took(text, "before"); }, kGet, "ColorName",
       "System.String VyrnOpen.ColorDefinition.GetColorName()", "colorname"},
      {[&] { return XJA_COLOR_DEFINITION_set_color_name(colour, "after"); },
       [&] { return std::string(colour->GetClrName()) == "after"; }, kSet, "ColorName",
       "System.Void VyrnOpen.ColorDefinition.SetColorName(System.String colorName)", "colorname"},
      {[&] { return XJA_COLOR_DEFINITION_get_color_values(colour, &rgb); },
       [&] { return rgb.red == 0.5 && rgb.green == 0.25 && rgb.blue == 0.125; }, kMethod,
       "GetColorValues", "VyrnOpen.ColorDefinitionRgb VyrnOpen.ColorDefinition.GetColorValues()",
       "colorvals"},
      {[&] { return XJA_COLOR_DEFINITION_set_color_values(colour, &after); },
       [&] {
         colour->GetClrVals(&rgb);
         return rgb.red == 1 && rgb.green == 0.75 && rgb.blue == 0.5;
       },
       kMethod, "SetColorValues",
       "System.Void VyrnOpen.ColorDefinition.SetColorValues(VyrnOpen.ColorDefinitionRgb "
       "colorVals)",
       "colorvals"},
      {[&] { return XJA_COLOR_DEFINITION_get_favorite_index(colour, &i); }, [&] { return i == 12; },
       kGet, "FavoriteIndex", "System.Int32 VyrnOpen.ColorDefinition.GetFavoriteIndex()",
       "favoriteidx"},
      {[&] { return XJA_COLOR_DEFINITION_set_favorite_index(colour, 112); },
       [&] { return colour->GetFavoriteIndex() == 112 && colour->GetClrIndex() == 111; }, kSet,
       "FavoriteIndex",
       "System.Void VyrnOpen.ColorDefinition.SetFavoriteIndex(System.Int32 favoriteIdx)",
       "favoriteidx"},
      {[&] { return XJA_WIDTH_DEFINITION_get_use(widths, &i); }, [&] { return i == 21; }, kGet,
       "Use", "System.Int32 VyrnOpen.WidthDefinition.GetUse()", "use"},
      {[&] { return XJA_WIDTH_DEFINITION_set_use(widths, 121); },
       [&] { return widths->GetUse() == 121; }, kSet, "Use",
       "System.Void VyrnOpen.WidthDefinition.SetUse(System.Int32 use)", "use"},
      {[&] { return XJA_WIDTH_DEFINITION_get_single(widths, &i); }, [&] { return i == 22; }, kGet,
       "Single", "System.Int32 VyrnOpen.WidthDefinition.GetSingle()", "single"},
      {[&] { return XJA_WIDTH_DEFINITION_set_single(widths, 122); },
       [&] { return widths->GetSingle() == 122; }, kSet, "Single",
       "System.Void VyrnOpen.WidthDefinition.SetSingle(System.Int32 single)", "single"},
      {[&] { return XJA_WIDTH_DEFINITION_get_single_width(widths, &d); }, [&] { return d == 2.5; },
       kGet, "SingleWidth", "System.Double VyrnOpen.WidthDefinition.GetSingleWidth()",
       "singlewidth"},
      {[&] { return XJA_WIDTH_DEFINITION_set_single_width(widths, 12.5); },
       [&] { return widths->GetSingleWidth() == 12.5; }, kSet, "SingleWidth",
       "System.Void VyrnOpen.WidthDefinition.SetSingleWidth(System.Double singleWidth)",
       "singlewidth"},
      {[&] { return XJA_WIDTH_DEFINITION_get_single_source(widths, &i); }, [&] { return i == 24; },
       kGet, "SingleSource", "System.Int32 VyrnOpen.WidthDefinition.GetSingleSource()",
       "singlesource"},
      {[&] { return XJA_WIDTH_DEFINITION_set_single_source(widths, 124); },
       [&] { return widths->GetSingleSource() == 124; }, kSet, "SingleSource",
       "System.Void VyrnOpen.WidthDefinition.SetSingleSource(System.Int32 singleSource)",
       "singlesource"},
      {[&] { return XJA_WIDTH_DEFINITION_get_custom_widths(widths, &count, &array); },
       [&] { return count == 14 && ElementOf<CustomWidth>(count, array, 3) == custom; }, kMethod,
       "GetCustomWidths", "VyrnOpen.CustomWidth[] VyrnOpen.WidthDefinition.GetCustomWidths()",
       "customwidths"},
      {[&] { return XJA_WIDTH_DEFINITION_get_color_widths(widths, &count, &array); },
       [&] { return count == 217 && ElementOf<ColorWidth>(count, array, 4) == coloured; }, kMethod,
       "GetColorWidths", "VyrnOpen.ColorWidth[] VyrnOpen.WidthDefinition.GetColorWidths()",
       "colorwidths"},
      {[&] { return XJA_WIDTH_DEFINITION_get_units(widths, &i); }, [&] { return i == 25; }, kGet,
       "Units", "System.Int32 VyrnOpen.WidthDefinition.GetUnits()", "units"},
      {[&] { return XJA_WIDTH_DEFINITION_set_units(widths, 125); },
       [&] {
         return widths->GetUnits() == 125 && widths->GetUse() == 121 &&
                widths->GetSingle() == 122 && widths->GetSingleSource() == 124;
       },
       kSet, "Units", "System.Void VyrnOpen.WidthDefinition.SetUnits(System.Int32 units)", "units"},
      {[&] { return XJA_COLOR_WIDTH_get_width(coloured, &d); }, [&] { return d == 3.5; }, kGet,
       "Width", "System.Double VyrnOpen.ColorWidth.GetWidth()", "width"},
      {[&] { return XJA_COLOR_WIDTH_set_width(coloured, 13.5); },
       [&] { return coloured->GetWidth() == 13.5; }, kSet, "Width",
       "System.Void VyrnOpen.ColorWidth.SetWidth(System.Double width)", "width"},
      {[&] { return XJA_COLOR_WIDTH_get_width_source(coloured, &i); }, [&] { return i == 32; },
       kGet, "WidthSource", "System.Int32 VyrnOpen.ColorWidth.GetWidthSource()", "widthsource"},
      {[&] { return XJA_COLOR_WIDTH_set_width_source(coloured, 132); },
       [&] { return coloured->GetWidthSource() == 132 && coloured->GetWidth() == 13.5; }, kSet,
       "WidthSource", "System.Void VyrnOpen.ColorWidth.SetWidthSource(System.Int32 widthSource)",
       "widthsource"},
      {[&] { return XJA_CUSTOM_WIDTH_get_width(custom, &d); }, [&] { return d == 4.5; }, kGet,
       "Width", "System.Double VyrnOpen.CustomWidth.GetWidth()", "width"},
      {[&] { return XJA_CUSTOM_WIDTH_set_width(custom, 14.5); },
       [&] { return custom->GetWidth() == 14.5 && coloured->GetWidth() == 13.5; }, kSet, "Width",
       "System.Void VyrnOpen.CustomWidth.SetWidth(System.Double width)", "width"},
      {[&] { return XJA_CUSTOM_WIDTH_get_name(custom, &text); },
       [&] { return Took(text, "custom"); }, kGet, "Name",
       "System.String VyrnOpen.CustomWidth.GetName()", "name"},
      {[&] { return XJA_CUSTOM_WIDTH_set_name(custom, "renamed"); },
       [&] { return std::string(custom->GetName()) == "renamed"; }, kSet, "Name",
       "System.Void VyrnOpen.CustomWidth.SetName(System.String name)", "name"},
  };
  KOG_start_recording();
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), 0) << c.signature;
    EXPECT_TRUE(c.ran()) << c.signature;
  }
  const auto& records = KOG::GetRecords();
  ASSERT_EQ(records.size(), std::size(cases));
  for (std::size_t n = 0; n < records.size(); ++n) {
    const KOG::Call& call = records[n];
    test::ExpectSuccessfulCall(call, cases[n].kind, cases[n].name, cases[n].signature);
    ASSERT_EQ(call.GetArguments().size(), 1u) << cases[n].signature;
    EXPECT_EQ(call.GetArguments()[0].name, cases[n].argument) << cases[n].signature;
    EXPECT_EQ(call.GetArguments()[0].output,
              cases[n].kind == kGet || n == 0 || n == 5 || n == 17 || n == 18)
        << cases[n].signature;
    EXPECT_FALSE(call.GetThis().implicit) << cases[n].signature;
  }
}

TEST(Journalled, ReplayOfACallOnADeletedObjectFailsWithoutRunning) {
  CDF* palette = CDFFactory::Create();
  ColorDefinition* colour = ColourOf(palette, 0);
  KOG_start_recording();
  XJA_COLOR_DEFINITION_set_favorite_index(colour, 7);
  const std::deque<KOG::Call> recorded = test::RecordsSoFar();
  OM_delete_object(palette);
  ColorDefinition* other = ColourOf(CDFFactory::Create(), 0);
  EXPECT_EQ(KOG::Replay(recorded), std::vector<int>{KOG::kReplayDeadObject});
  EXPECT_EQ(other->GetFavoriteIndex(), 0);
}

TEST(Journalled, ReplayedObjectsThatAreDeletedLaterAreGoneForTheNextReplay) {
  CDF* palette = CDFFactory::Create();
  KOG_start_recording();
  int count = 0;
  OM::Object** array = nullptr;
  XJA_CDF_get_color_definitions(palette, &count, &array);
  auto* colour = OM::Cast<ColorDefinition>(array[2]);
  SM_free(array);
  XJA_COLOR_DEFINITION_set_favorite_index(colour, 7);
  const std::deque<KOG::Call> recorded = test::RecordsSoFar();
  // The replayed palette call hands out the same colours, which then stand in for the recorded.
  EXPECT_EQ(KOG::Replay(recorded), (std::vector<int>{0, 0}));
  OM_delete_object(palette);
  const std::vector<KOG::Call> favourite{recorded[1]};
  EXPECT_EQ(KOG::Replay(favourite), std::vector<int>{KOG::kReplayDeadObject});
}

TEST(Journalled, UnjournalledInterfaceRecordsNothingAndPropertiesRecordOnlyTheirSets) {
  ColorDefinition* colour = ColourOf(CDFFactory::Create(), 1);
  KOG_start_recording();
  auto* plain = static_cast<ColorDefinition_Interface*>(
      KOG::ClassInitializer::GetUnjournalledInterface("VyrnOpen.ColorDefinition"));
  auto* journalled = static_cast<ColorDefinition_Interface*>(
      KOG::ClassInitializer::GetJournalledInterface("VyrnOpen.ColorDefinition"));
  ASSERT_TRUE(plain != nullptr && journalled != nullptr);
  EXPECT_EQ(plain->GetInterfaceCode(), 0x810EBC3Au);
  EXPECT_EQ(journalled->GetInterfaceCode(), 0x810EBC3Au);
  EXPECT_EQ(plain->SetColorIndex(colour, 3), 0);
  EXPECT_EQ(colour->GetClrIndex(), 3);
  EXPECT_TRUE(KOG::GetRecords().empty());

  Zanth::Property::Owner* owner = KOG::PropertyMapper::GetPropertyOwner("VyrnOpen.ColorDefinition");
  ASSERT_NE(owner, nullptr);
  owner->SetPropertyValue(colour, "color_index", Zanth::Property::Integer(9));
  for (const char* name : {"ColorIndex", "COLOR_INDEX", "colorindex", "Color_Index"}) {
    EXPECT_EQ(owner->GetPropertyValue(colour, name)->GetInteger(), 9) << name;
  }
  ASSERT_EQ(KOG::GetRecords().size(), 1u);
  EXPECT_EQ(KOG::GetRecords()[0].GetKind(), 2);
  EXPECT_EQ(KOG::GetRecords()[0].GetMethod(), "ColorIndex");

  EXPECT_EQ(owner->GetPropertyValue(colour, "Tag")->GetInteger(), 0) << "a sub-object has no tag";
  EXPECT_EQ(owner->GetPropertyValue(colour, "Hue"), nullptr);
  EXPECT_EQ(test::RaisedCode([&] { owner->GetPropertyValue(nullptr, "ColorIndex"); }), 68);
  EXPECT_EQ(test::RaisedCode(
                [&] { owner->SetPropertyValue(colour, "ColorName", Zanth::Property::Integer(1)); }),
            Zanth::Property::kErrorWrongKind);

  Zanth::Property::List list;
  owner->GetPropertyValues(colour, list);
  EXPECT_EQ(list.GetValues().size(), 4u);
  EXPECT_EQ(list.GetProperty("ColorName")->GetString(), "");
  Zanth::Property::List changes;
  const Zanth::Property::String name("Teal");
  changes.SetValue("ColorName", &name);
  owner->SetPropertyValues(colour, changes);  // the missing index is skipped
  EXPECT_STREQ(colour->GetClrName(), "Teal");
  EXPECT_EQ(colour->GetClrIndex(), 9);
}

inline int RaisingColourClassId = OM::kNoClass;

// A colour whose name cannot be set, to see the error trap at work.
class RaisingColour : public ColorDefinition {
  KORV_OM_CLASS(RaisingColour, ColorDefinition);

 public:
  static inline int code = 0;
  static inline bool foreign = false;
  static inline bool alien = false;  ///< Throws what no trap catches.
  void SetClrName(const char*) override {
    if (alien) throw 42;
    if (foreign) throw std::runtime_error("not ours");
    ERROR_raise(KORV_HERE, code, "Names are locked");
  }
};

const OM::ClassRegistrant RaisingColour::kRegistrant = OM::Register<RaisingColour>(
    {.name = "Test::RaisingColour", .parent = "Zanth::Vaziver::ColorDefinition"});

TEST(Journalled, ErrorsBecomeCodesUnlessTheJournalWantsThemThrown) {
  auto* colour = OM::Create<RaisingColour>();
  KOG_start_recording();
  const struct {
    int code;
    bool foreign;
    bool acknowledged;
  } cases[] = {{40, false, false},
               {65, false, false},
               {66, false, true},
               {3550001, false, true},
               {0, true, true}};
  for (const auto& c : cases) {
    KOG::ClearRecords();
    RaisingColour::code = c.code;
    RaisingColour::foreign = c.foreign;
    test::LogCapture log;
    const int code = XJA_COLOR_DEFINITION_set_color_name(colour, "x");
    if (c.foreign) {
      EXPECT_EQ(code, Zanth::Error::kForeignException);
    } else {
      EXPECT_EQ(code, c.code);
    }
    // A raise reports once by itself; the acknowledgement reports again, with the trap's place.
    const std::string reports = log.reports();
    const std::string text = c.foreign ? "not ours" : "Names are locked";
    int times = 0;
    for (auto at = reports.find(text); at != std::string::npos; at = reports.find(text, at + 1)) {
      ++times;
    }
    EXPECT_EQ(times, (c.foreign ? 0 : 1) + (c.acknowledged ? 1 : 0)) << c.code << ": " << reports;
    ASSERT_EQ(KOG::GetRecords().size(), 1u);
    EXPECT_EQ(KOG::GetRecords()[0].GetCode(), code);
    EXPECT_TRUE(KOG::GetRecords()[0].IsEnded());
  }

  KOG::ClearRecords();
  RaisingColour::foreign = false;
  RaisingColour::code = 70;
  KOG_set_had_exception_answer(true);
  EXPECT_EQ(test::RaisedCode([&] { XJA_COLOR_DEFINITION_set_color_name(colour, "x"); }), 70);
  KOG_set_exception_filter_answer(true);
  EXPECT_EQ(XJA_COLOR_DEFINITION_set_color_name(colour, "x"), KOG_HANDLED_EXCEPTION);
  // Through the interface object there is no guard.
  auto* journalled = static_cast<ColorDefinition_Interface*>(
      KOG::ClassInitializer::GetJournalledInterface("VyrnOpen.ColorDefinition"));
  EXPECT_EQ(test::RaisedCode([&] { journalled->SetColorName(colour, "x"); }), 70);
  KOG_set_had_exception_answer(false);
  RaisingColour::alien = true;
  EXPECT_EQ(XJA_COLOR_DEFINITION_set_color_name(colour, "x"), KOG_HANDLED_EXCEPTION);
  RaisingColour::alien = false;
  KOG_set_exception_filter_answer(false);

  EXPECT_EQ(XJA_COLOR_DEFINITION_set_color_index(colour, 5), 0);
  const auto& records = KOG::GetRecords();
  ASSERT_EQ(records.size(), 5u) << "the abandoned calls do not swallow the next one";
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(records[i].IsEnded());
    EXPECT_EQ(records[i].GetCode(), 70);
  }
  EXPECT_FALSE(records[3].IsEnded()) << "left by an exception that no trap knows";
  EXPECT_TRUE(records[4].IsEnded());
  EXPECT_TRUE(records[4].GetNested().empty());
}

TEST(Journalled, FirstCallSetsTheClassUpOnceAndTheTestPrintReadsItsProperties) {
  EXPECT_EQ(KOG_lookup_class("VyrnOpen.WidthDefinition"), nullptr);
  KOG::FileInitializer::Initialize("VyrnOpen.Session");  // nobody registers it
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  int use = -1;
  EXPECT_EQ(XJA_WIDTH_DEFINITION_get_use(widths, &use), 0);
  EXPECT_EQ(use, 0);
  const KOG_type_class_s* type = KOG_lookup_class("VyrnOpen.WidthDefinition");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->created);
  EXPECT_EQ(type->base, "VyrnOpen.TaggedObject");
  EXPECT_EQ(type->attribute, 1);
  EXPECT_NE(KOG_lookup_class("VyrnOpen.CustomWidth"), nullptr) << "its element classes too";
  KOG_destroy_class("VyrnOpen.WidthDefinition", "VyrnOpen.TaggedObject");
  KOG::FileInitializer::Initialize("VyrnOpen.WidthDefinition");
  EXPECT_FALSE(type->created) << "a class is set up once per run";

  KOG::FileInitializer::Initialize("VyrnOpen.ColorDefinition");
  const KOG_type_struct_s* rgb = KOG_create_struct("VyrnOpen.ColorDefinitionRgb", 24);
  ASSERT_EQ(rgb->fields.size(), 3u);
  EXPECT_EQ(rgb->fields[2].name, "Blue");
  EXPECT_EQ(rgb->fields[2].offset, 16);

  KOG::TakeTestRecords();
  unsigned tag = 0;
  EXPECT_TRUE(KOG_test_print_object("VyrnOpen.WidthDefinition", &tag, "widths", 0));
  EXPECT_EQ(KOG::TakeTestRecords().size(), 2u) << "start and end; no properties until enabled";
  KOG::Autotest::SetAPIPrintEnabled("VyrnOpen.WidthDefinition", true);
  KOG_test_print_object("VyrnOpen.WidthDefinition", &tag, "widths", 0);
  const auto printed = KOG::TakeTestRecords();
  ASSERT_EQ(printed.size(), 8u);
  // Tag 0 names no object, so each getter prints as an error of its own.
  EXPECT_EQ(printed[1].kind, "error");
  EXPECT_EQ(printed[1].name, "GetUse");
  EXPECT_EQ(printed[5].name, "GetUnits");
  EXPECT_EQ(printed[6].kind, "tag_of_class");
}

}  // namespace

namespace {

TEST(JournalIndicators, FirstRegistrationOfANameAnswersAndTheTableGrows) {
  EXPECT_EQ(MB_ask_journal_indicator("twice"), 0);
  MB_register_journal_indicator("twice", MB_journal_indicator_t{4});
  MB_register_journal_indicator("twice", MB_journal_indicator_t{5});
  EXPECT_EQ(MB_ask_journal_indicator("twice"), 4);
  EXPECT_EQ(MB_ask_journal_indicator("Twice"), 0);
  for (int i = 0; i < 25; ++i) {
    MB_register_journal_indicator(("n" + std::to_string(i)).c_str(), MB_journal_indicator_t{i});
  }
  EXPECT_EQ(MB_ask_journal_indicator("n24"), 24);
  EXPECT_EQ(MB_ask_journal_indicator("n9"), 9);
  EXPECT_EQ(MB_ask_journal_indicator("twice"), 4);
}

}  // namespace
