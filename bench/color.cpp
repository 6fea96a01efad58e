#include "qelutils/app/color.h"

#include <random>

#include "bench.h"

namespace {

constexpr int kRounds = 200;

COLOR_clr_data_t* ThePalette() {
  static COLOR_clr_data_t palette = [] {
    COLOR_clr_data_t made{};
    std::mt19937 random(1);
    for (COLOR_clr_entry_t& entry : made.entries) {
      for (double& channel : entry.rgb) channel = static_cast<double>(random() % 256) / 255;
    }
    return made;
  }();
  return &palette;
}

int PlainSearch(COLOR_color_name_e name) {
  const auto [red, green, blue] = *COLOR_ask_rgb_of_name(name);
  const COLOR_clr_data_t& palette = *ThePalette();
  int closest = 0;
  double least = 4;
  for (int index = COLOR_FIRST_INDEX; index <= COLOR_LAST_INDEX; ++index) {
    const double* rgb = palette.entries[index].rgb;
    const double dr = rgb[0] - red, dg = rgb[1] - green, db = rgb[2] - blue;
    if (const double distance = dr * dr + dg * dg + db * db; distance < least) {
      least = distance;
      closest = index;
    }
  }
  return closest;
}

long SumOverNames(int (*closest)(COLOR_color_name_e), int rounds) {
  long sum = 0;
  for (int i = 0; i < rounds * COLOR_NAME_COUNT; ++i) {
    sum += closest(static_cast<COLOR_color_name_e>(i % COLOR_NAME_COUNT));
  }
  return sum;
}

template <int (*closest)(COLOR_color_name_e)>
void AskEveryName(bench::Timer& timer) {
  COLOR__function_table_s functions = {.ask_displayed_part_palette = ThePalette};
  COLOR__init_color_lookup(&functions);
  long sum = 0;
  timer.Measure([&] { sum = SumOverNames(closest, kRounds); });
  bench::Require(sum == kRounds * SumOverNames(PlainSearch, 1), "the closest entries are found");
}

const bench::Row kClosest({.area = bench::Area::kStartUpAndEvents,
                           .name = "app/repeated closest-colour query",
                           .ours = AskEveryName<COLOR_ask_closest_color_in_displayed_part>,
                           .peer_name = "plain search",
                           .peer = AskEveryName<PlainSearch>,
                           .limit = 0.2});

}  // namespace
