// The palette, the widths and the bitmap holder as objects.
#include <gtest/gtest.h>

#include <set>

#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "korv/storage.h"
#include "qelutils/automation/color_width.h"
#include "support/files.h"
#include "support/process.h"

namespace {

namespace OM = Zanth::OM;
using namespace Zanth::Vaziver;

std::vector<OM::Object*> Take(int count, OM::Object** array) {
  std::vector<OM::Object*> objects(array, array + count);
  SM_free(array);
  return objects;
}

TEST(ColorWidth, NewPaletteAndWidthsHoldTheirFixedSetsOfDistinctObjects) {
  CDF* palette = CDFFactory::Create();
  int count = 0;
  OM::Object** array = nullptr;
  palette->GetColorDefinitions(&count, &array);
  const auto first = Take(count, array);
  // By value: a user of the DLL on Windows finds a member constant there only when the library
  // itself takes its address.
  ASSERT_EQ(count, int{CDF::cdfMaxColors});
  EXPECT_EQ(std::set<OM::Object*>(first.begin(), first.end()).size(), 217u);
  for (OM::Object* colour : first) EXPECT_NE(OM::Cast<ColorDefinition>(colour), nullptr);
  palette->GetColorDefinitions(&count, &array);
  EXPECT_EQ(Take(count, array), first);

  WidthDefinition* widths = WidthDefinitionFactory::Create();
  widths->GetCustomWidths(&count, &array);
  const auto custom = Take(count, array);
  EXPECT_EQ(count, 14);
  EXPECT_NE(OM::Cast<CustomWidth>(custom[13]), nullptr);
  widths->GetColorWidths(&count, &array);
  const auto coloured = Take(count, array);
  EXPECT_EQ(count, 217);
  EXPECT_NE(OM::Cast<ColorWidth>(coloured[216]), nullptr);
  EXPECT_EQ(OM_ask_top_object(coloured[0]), widths);
}

TEST(ColorWidth, SettersAreUndoneBothForMembersAndForTexts) {
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  CDF* palette = CDFFactory::Create();
  int count = 0;
  OM::Object** array = nullptr;
  palette->GetColorDefinitions(&count, &array);
  auto* colour = OM::Cast<ColorDefinition>(Take(count, array)[3]);

  const int mark = UNDO_set_mark();
  widths->SetSingleWidth(0.7);
  widths->SetUnits(2);
  colour->SetClrName("Umber");
  const JA_COLOR_DEFINITION_rgb_s rgb{0.25, 0.5, 1.0 / 3};
  colour->SetClrVals(&rgb);
  UNDO_to_mark(mark);
  EXPECT_EQ(widths->GetSingleWidth(), 0.0);
  EXPECT_EQ(widths->GetUnits(), 0);
  EXPECT_EQ(colour->GetClrName(), nullptr);
  JA_COLOR_DEFINITION_rgb_s read{9, 9, 9};
  colour->GetClrVals(&read);
  EXPECT_EQ(read.red, 0.0);
  EXPECT_EQ(read.blue, 0.0);
}

TEST(ColorWidth, PaletteAndWidthsOwnedInAPartLoadEqualInANewProcess) {
  const std::string path = test::TempPath("colours.prt");
  const char* longName = "a name that is far longer than the thirty-three that callers keep to";
  test::InNewProcess([&] {
    Zanth::PART_part* part = PART_create();
    OM::HostObject* host = part->CreateHostObject();
    CDF* palette = CDFFactory::Create();
    WidthDefinition* widths = WidthDefinitionFactory::Create();
    host->AddSubObject(palette);
    host->AddSubObject(widths);
    int count = 0;
    OM::Object** array = nullptr;
    palette->GetColorDefinitions(&count, &array);
    auto* colour = OM::Cast<ColorDefinition>(Take(count, array)[216]);
    colour->SetClrIndex(216);
    colour->SetFavoriteIndex(-4);
    colour->SetClrName(longName);
    const JA_COLOR_DEFINITION_rgb_s rgb{0.1, 0.2, 0.3};
    colour->SetClrVals(&rgb);
    widths->SetSingleWidth(0.13);
    widths->SetSingleSource(5);
    widths->GetCustomWidths(&count, &array);
    auto* custom = OM::Cast<CustomWidth>(Take(count, array)[2]);
    custom->SetName("Größe");
    custom->SetWidth(1.5);
    PART_save(part, path);
  });
  Zanth::PART_part* part = PART_load(path);
  const auto& held = part->GetObjects();
  ASSERT_FALSE(held.empty());
  const auto* host = OM::Cast<OM::HostObject>(held[0]);
  ASSERT_NE(host, nullptr);
  const auto* palette = OM::Cast<CDF>(host->GetSubObjects()[0]);
  const auto* widths = OM::Cast<WidthDefinition>(host->GetSubObjects()[1]);
  ASSERT_TRUE(palette != nullptr && widths != nullptr);
  int count = 0;
  OM::Object** array = nullptr;
  palette->GetColorDefinitions(&count, &array);
  const auto* colour = OM::Cast<ColorDefinition>(Take(count, array)[216]);
  EXPECT_EQ(colour->GetClrIndex(), 216);
  EXPECT_EQ(colour->GetFavoriteIndex(), -4);
  EXPECT_STREQ(colour->GetClrName(), longName);
  JA_COLOR_DEFINITION_rgb_s rgb{};
  colour->GetClrVals(&rgb);
  EXPECT_EQ(rgb.green, 0.2);
  EXPECT_EQ(widths->GetSingleWidth(), 0.13);
  EXPECT_EQ(widths->GetSingleSource(), 5);
  widths->GetCustomWidths(&count, &array);
  const auto* custom = OM::Cast<CustomWidth>(Take(count, array)[2]);
  EXPECT_STREQ(custom->GetName(), "Größe");
  EXPECT_EQ(custom->GetWidth(), 1.5);
}

TEST(ColorWidth, BitmapHolderKeepsOneTextObjectForTheLatestName) {
  ConfiguredBitmapHolder* holder = ConfiguredBitmapHolderFactory::Create();
  EXPECT_EQ(holder->GetSelectedBitmapName(), "");
  holder->SetSelectedBitmapName("first");
  const OM::Object* firstText =
      OM::GetElement(holder, holder->m_selectedBitmapNameAttId).AsObject();
  holder->SetSelectedBitmapName("second");
  EXPECT_EQ(holder->GetSelectedBitmapName(), "second");
  EXPECT_FALSE(OM_valid_pointer(firstText));
  EXPECT_EQ(holder->GetConfiguredBitmaps(), nullptr);
}

TEST(ColorWidth, BitmapSuffixesComeOffWithoutRegardToCase) {
  const struct {
    const char* name;
    const char* stripped;
  } cases[] = {
      {"icon_sc.bmp", "icon"},
      {"tool_lc.white", "tool"},
      {"tool.2s", "tool"},
      {"name_SC", "name"},
      {"ICON.BMP_SC", "ICON"},
      {"abc.bmp", "abc"},
      {"a.bmp", "a.bmp"},
      {"x.bmp", "x.bmp"},
      {"ab", "ab"},
      {"", ""},
      {"wide.black.2l", "wide"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vaziver_removeHQBitmapSuffix(c.name), c.stripped) << c.name;
  }
}

TEST(ColorWidth, ColoursAreEqualOnlyInAllFourBytes) {
  using BaseUI::Color;
  EXPECT_EQ(Color(10, 20, 30), Color(10, 20, 30, 255));
  EXPECT_NE(Color(10, 20, 30), Color(10, 20, 30, 0));
  EXPECT_EQ(Color(), Color(0, 0, 0, 0));
  Color copy;
  copy = Color(1, 2, 3, 4);
  EXPECT_EQ(copy.alpha, 4);
}

}  // namespace
