#include "qelutils/app/color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "korv/om/undo.h"

namespace {

using Rgb = std::array<double, 3>;

constexpr unsigned kOtherPart = 7;
double kWhite[3] = {1, 1, 1};

COLOR_clr_data_t g_first, g_second;
COLOR_clr_data_t* g_displayed = &g_first;
COLOR_clr_data_t* g_default = nullptr;

void InstallLookup() {
  COLOR__function_table_s functions = {
      [] { return g_default; }, [] { return g_displayed; },
      [](unsigned part) { return part == kOtherPart ? &g_second : nullptr; }};
  COLOR__init_color_lookup(&functions);
}

/// Few levels, so that many entries are equal and ties occur.
void Scramble(COLOR_clr_data_t& palette, unsigned seed) {
  std::mt19937 random(seed);
  for (COLOR_clr_entry_t& entry : palette.entries) {
    for (double& channel : entry.rgb) channel = static_cast<double>(random() % 6) / 5;
  }
}

void SetGrey(COLOR_clr_data_t& palette, int index, double level) {
  std::ranges::fill(palette.entries[index].rgb, level);
}

void FillWithWhite(COLOR_clr_data_t& palette) {
  for (int index = 0; index <= COLOR_LAST_INDEX; ++index) SetGrey(palette, index, 1);
}

int PlainSearch(const COLOR_clr_data_t& palette, const Rgb& color) {
  const auto distance = [&](const COLOR_clr_entry_t& entry) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += (entry.rgb[i] - color[i]) * (entry.rgb[i] - color[i]);
    return sum;
  };
  return std::ranges::min_element(palette.entries + 1, std::end(palette.entries), {}, distance) -
         palette.entries;
}

void ExpectPlainSearchForEveryName() {
  for (int value = 0; value < COLOR_NAME_COUNT; ++value) {
    const auto name = static_cast<COLOR_color_name_e>(value);
    ASSERT_EQ(COLOR_ask_closest_color_in_displayed_part(name),
              PlainSearch(*g_displayed, *COLOR_ask_rgb_of_name(name)))
        << value;
  }
}

int OnWhite(int color) {
  COLOR_adjust_for_contrast_with_rgb(kWhite, &color);
  return color;
}

TEST(Color, NamesStandForTheirColours) {
  const std::pair<int, Rgb> cases[] = {
      {0, {1, 1, 0.8}},
      {4, {0.8, 1, 1}},
      {205, {0, 0, 0.2}},
      {206, {0, 0, 0}},
      {207, {0.0470588, 0.0470588, 0.0470588}},
      {217, {1, 1, 1}},
      {COLOR_RED, {1, 0, 0}},
      {268, {0, 0, 1}},
      {426, {0.827451, 0.7411765, 0.6705882}},
  };
  for (const auto& [name, rgb] : cases) {
    EXPECT_EQ(COLOR_ask_rgb_of_name(static_cast<COLOR_color_name_e>(name)), rgb) << name;
  }
}

TEST(Color, TheClosestEntryFollowsChangesAndTheirUndo) {
  InstallLookup();
  Scramble(g_first, 1);
  // In the first round nothing is cached yet when the palette changes.
  for (unsigned seed : {2, 3}) {
    const int mark = UNDO_set_mark();
    UNDO_save_bytes(&g_first, sizeof g_first);
    Scramble(g_first, seed);
    COLOR__invalidate_color_lookup(&g_first);
    ExpectPlainSearchForEveryName();
    UNDO_to_mark(mark);
    ExpectPlainSearchForEveryName();
  }
}

TEST(Color, OnlyOnePaletteIsCached) {
  InstallLookup();
  FillWithWhite(g_first);
  SetGrey(g_first, 0, 0);
  SetGrey(g_first, 9, 0.1);
  EXPECT_EQ(COLOR_ask_closest_color_in_displayed_part(COLOR_BLACK), 9);
  SetGrey(g_first, 5, 0);
  COLOR__invalidate_color_lookup(&g_second);
  EXPECT_EQ(COLOR_ask_closest_color_in_displayed_part(COLOR_BLACK), 9);
  EXPECT_EQ(COLOR_ask_closest_color_in_part(kOtherPart, COLOR_BLACK), 1);
  EXPECT_EQ(COLOR_ask_closest_color_in_displayed_part(COLOR_BLACK), 5);
}

TEST(Color, FallsBackOnTheDefaultPaletteAndThenOnNeutralAnswers) {
  FillWithWhite(g_first);
  g_first.entries[0] = {100, "Background", {1, 1, 1}};
  g_first.entries[8] = {108, "Ink", {0, 0, 0}};
  EXPECT_EQ(COLOR_ask_closest_color_in_displayed_part(COLOR_BLACK), 1);
  EXPECT_EQ(OnWhite(2), 2);

  InstallLookup();
  COLOR__function_table_s ignored = {};
  COLOR__init_color_lookup(&ignored);
  EXPECT_EQ(COLOR_ask_closest_color_in_displayed_part(COLOR_color_name_e{427}), 1);
  EXPECT_EQ(COLOR_ask_closest_color_in_part(3, COLOR_BLACK), 1);
  EXPECT_EQ(COLOR_ask_color_index_in_part_by_name(3, "Ink"), -1);

  g_default = &g_first;
  g_displayed = nullptr;
  EXPECT_EQ(COLOR_ask_closest_color_in_displayed_part(COLOR_BLACK), 8);
  EXPECT_EQ(COLOR_ask_color_index_in_part_by_name(3, "Background"), 100);
  EXPECT_EQ(COLOR_ask_color_index_in_part_by_name(3, "ink"), -1);
  EXPECT_EQ(OnWhite(2), 2);
}

TEST(Color, AFaintColourGivesWayToTheMostSimilarOneThatStandsOut) {
  InstallLookup();
  FillWithWhite(g_first);
  FillWithWhite(g_second);
  SetGrey(g_first, 2, 0);
  SetGrey(g_first, 3, 0.6);  // 2.85 against white
  SetGrey(g_first, 4, 0.59);
  SetGrey(g_first, 5, 0.58);  // the lightest here that reaches 3
  EXPECT_EQ(OnWhite(2), 2);
  EXPECT_EQ(OnWhite(3), 5);
  EXPECT_EQ(OnWhite(217), 217);
  for (const auto& [background, answer] : {std::pair{1, 5}, {2, 3}, {0, 3}}) {
    int color = 3;
    COLOR_adjust_for_contrast_with_index(background, &color);
    EXPECT_EQ(color, answer) << background;
  }

  const int mark = UNDO_set_mark();
  UNDO_save_bytes(&g_first, sizeof g_first);
  SetGrey(g_first, 5, 1);
  COLOR__invalidate_color_lookup(&g_first);
  EXPECT_EQ(OnWhite(3), 2);
  UNDO_to_mark(mark);
  EXPECT_EQ(OnWhite(3), 5);

  g_displayed = &g_second;  // nothing in it stands out
  EXPECT_EQ(OnWhite(3), 3);
}

TEST(Color, TheSixthContrastRequestOverwritesTheSlotAfterTheLastHit) {
  InstallLookup();
  FillWithWhite(g_first);
  SetGrey(g_first, 100, 0);
  for (int color : {1, 2, 3, 4, 5, 3, 6}) EXPECT_EQ(OnWhite(color), 100);
  SetGrey(g_first, 50, 0);  // unannounced, so only a fresh search sees it
  for (int color : {1, 2, 3, 5, 6}) EXPECT_EQ(OnWhite(color), 100);
  EXPECT_EQ(OnWhite(4), 50);
}

}  // namespace
