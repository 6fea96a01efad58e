/*
 * Answers questions about colour palettes: which entry is nearest to a named colour, which one
 * carries a given name, and which replacement stands out against a background. All of them go
 * through one Lookup object that COLOR__init_color_lookup creates; before that, queries return
 * fixed defaults and adjustments leave the colour as it is. The Lookup obtains palettes through
 * the function table and remembers nearest entries and contrast answers by palette address. Code
 * that edits a palette in place therefore has to call COLOR__invalidate_color_lookup, or old
 * answers can keep coming back.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "korv/om/undo.h"
#include "qelutils/app/color.h"

namespace {

using Palette = COLOR_clr_data_t;
using Rgb = std::span<const double, 3>;

constexpr int kNoColorNumber = -1;
// Start value of the nearest search; an entry at this squared distance or beyond is not chosen.
constexpr double kFartherThanAnyColor = 1.0e19;
constexpr double kSufficientContrast = 3.0;
constexpr double kSameChannelTolerance = 1.0e-10;

bool IsIndex(int index) { return index >= COLOR_FIRST_INDEX && index <= COLOR_LAST_INDEX; }

// Left without the square root: the order of distances is the same, and only the order matters to
// ClosestEntry.
double SquaredDistance(Rgb a, Rgb b) {
  const double red = a[0] - b[0], green = a[1] - b[1], blue = a[2] - b[2];
  return red * red + green * green + blue * blue;
}

/// The lowest index among the closest entries that `admits`; `otherwise` when it admits none.
template <class Filter>
int ClosestEntry(const Palette& palette, Rgb color, int otherwise, Filter admits) {
  int closest = otherwise;
  double least = kFartherThanAnyColor;
  for (int index = COLOR_FIRST_INDEX; index <= COLOR_LAST_INDEX; ++index) {
    const double distance = SquaredDistance(palette.entries[index].rgb, color);
    // The strict comparison keeps the earlier index on a tie. The distance is tested first, so a
    // costly filter runs only for entries that would win.
    if (distance < least && admits(index)) {
      least = distance;
      closest = index;
    }
  }
  return closest;
}

double Linearised(double channel) {
  const double linear =
      channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  // Clamping keeps luminance between 0 and 1 even for channels outside that range. Negative
  // channels take the linear branch above, so pow gets no negative base.
  return std::clamp(linear, 0.0, 1.0);
}

double RelativeLuminance(Rgb color) {
  return 0.2126 * Linearised(color[0]) + 0.7152 * Linearised(color[1]) +
         0.0722 * Linearised(color[2]);
}

// Symmetric in its arguments: equal luminances give 1, white on black gives 1.05 / 0.05 = 21. The
// 0.05 also keeps the divisor above zero.
double ContrastRatio(double luminance, double other) {
  return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05);
}

// Keeps the requested entry if its contrast suffices, otherwise takes the entry nearest to the
// requested colour, not to the background, that does. On white (luminance 1) an entry needs a
// luminance of at most 1.05 / 3 - 0.05 = 0.3. If no entry qualifies, the requested one comes back
// unchanged.
int ContrastingEntry(const Palette& palette, Rgb background, int requested) {
  const double luminance = RelativeLuminance(background);
  const auto standsOut = [&](int index) {
    return ContrastRatio(luminance, RelativeLuminance(palette.entries[index].rgb)) >=
           kSufficientContrast;
  };
  if (standsOut(requested)) return requested;
  return ClosestEntry(palette, palette.entries[requested].rgb, requested, standsOut);
}

/// The last few answers for one palette: several items are usually drawn over one background.
class ContrastCache {
 public:
  int Adjust(const Palette& palette, Rgb background, int requested) {
    // Slots do not record their palette, so a change of palette must empty them all. Clear also
    // resets m_palette, which is why the assignment follows it.
    if (&palette != m_palette) Clear();
    m_palette = &palette;
    if (const Slot* slot = Find(background, requested)) return slot->answer;
    const int answer = ContrastingEntry(palette, background, requested);
    NextSlot() = {{background[0], background[1], background[2]}, requested, answer};
    return answer;
  }

  void Clear() { *this = {}; }

 private:
  static constexpr int kSlots = 5;

  struct Slot {
    bool Matches(Rgb color, int index) const {
      return index == requested && std::ranges::equal(color, background, [](double a, double b) {
               return std::abs(a - b) <= kSameChannelTolerance;
             });
    }

    double background[3];
    int requested;
    int answer;
  };

  const Slot* Find(Rgb background, int requested) {
    // Repeated questions hit the same slot, so that one is tried first. Slots from m_used on hold
    // zeros rather than answers, hence the guard.
    if (m_used > 0 && m_slots[m_lastHit].Matches(background, requested)) return &m_slots[m_lastHit];
    for (int i = 0; i < m_used; ++i) {
      if (m_slots[i].Matches(background, requested)) return &m_slots[m_lastHit = i];
    }
    return nullptr;
  }

  Slot& NextSlot() {
    if (m_used < kSlots) return m_slots[m_used++];
    // When full, the slot after the last hit is overwritten and becomes the first one tried: after
    // a hit in slot 4, (4 + 1) % 5 reuses slot 0. The slot just hit survives.
    m_lastHit = (m_lastHit + 1) % kSlots;
    return m_slots[m_lastHit];
  }

  const Palette* m_palette = nullptr;
  Slot m_slots[kSlots] = {};
  int m_lastHit = 0;
  int m_used = 0;
};

/// An answer is valid while it carries the current generation, so one step drops them all.
class Lookup {
 public:
  explicit Lookup(const COLOR__function_table_s& functions) : m_functions(functions) {}

  const Palette* DisplayedPalette() const { return Ask(m_functions.ask_displayed_part_palette); }
  const Palette* PartPalette(unsigned part) const {
    return Ask(m_functions.ask_part_palette, part);
  }
  const Palette* OrDefault(const Palette* palette) const {
    return palette != nullptr ? palette : Ask(m_functions.ask_default_palette);
  }

  int Closest(const Palette* palette, COLOR_color_name_e name) {
    // The name indexes m_answers below, so it has to be in range before anything else happens.
    if (name < 0 || name >= COLOR_NAME_COUNT) return COLOR_FIRST_INDEX;
    palette = OrDefault(palette);
    if (palette == nullptr) return COLOR_FIRST_INDEX;
    // m_answers serves one palette at a time; switching palettes makes the stored answers stale
    // instead of clearing the array.
    if (palette != m_palette) {
      m_palette = palette;
      StartGeneration();
    }
    Answer& answer = m_answers[name];
    if (answer.generation != m_generation) {
      answer = {ClosestEntry(*palette, *COLOR_ask_rgb_of_name(name), COLOR_FIRST_INDEX,
                             [](int) { return true; }),
                m_generation};
    }
    return answer.index;
  }

  int Contrasting(const Palette& palette, Rgb background, int requested) {
    return m_contrast.Adjust(palette, background, requested);
  }

  void Invalidate(const Palette* palette) {
    // Nearest entries belong to m_palette alone, so a change to another palette leaves them valid.
    // The contrast cache tracks its own palette and is emptied regardless.
    if (palette == m_palette) StartGeneration();
    m_contrast.Clear();
    // For any palette: by the time the change is undone, it may be the cached one.
    if (!UNDO_is_running()) {
      UNDO_set_handler(
          this, [this](void*) { ForgetAnswers(); }, nullptr);
    }
  }

 private:
  struct Answer {
    std::int32_t index = COLOR_FIRST_INDEX;
    std::int32_t generation = 0;
  };

  template <class... Args>
  static const Palette* Ask(Palette* (*function)(Args...), Args... args) {
    return function != nullptr ? function(args...) : nullptr;
  }

  void StartGeneration() {
    // Counts down, restarting at the maximum from 0. The first palette thus moves it from 0 to
    // 2147483647, and the default answers, which carry 0, are computed before use.
    m_generation = m_generation < 1 ? std::numeric_limits<std::int32_t>::max() : m_generation - 1;
  }

  void ForgetAnswers() {
    StartGeneration();
    m_contrast.Clear();
  }

  // A copy, so the table passed at initialisation need not outlive the call.
  COLOR__function_table_s m_functions;
  const Palette* m_palette = nullptr;
  std::int32_t m_generation = 0;
  Answer m_answers[COLOR_NAME_COUNT];
  ContrastCache m_contrast;
};

/// Never freed: the undo log points into it.
Lookup* g_lookup = nullptr;

// Null means that the colour must stay as it is. Unlike Closest, this does not fall back to the
// default palette.
const Palette* PaletteToAdjust(const int* color) {
  if (g_lookup == nullptr || color == nullptr || !IsIndex(*color)) return nullptr;
  return g_lookup->DisplayedPalette();
}

}  // namespace

void COLOR__init_color_lookup(COLOR__function_table_s* functions) {
  // The first table wins; later calls have no effect.
  if (g_lookup == nullptr && functions != nullptr) g_lookup = new Lookup(*functions);
}

void COLOR__invalidate_color_lookup(COLOR_clr_data_t* palette) {
  if (g_lookup != nullptr) g_lookup->Invalidate(palette);
}

int COLOR_ask_closest_color_in_displayed_part(COLOR_color_name_e name) {
  if (g_lookup == nullptr) return COLOR_FIRST_INDEX;
  return g_lookup->Closest(g_lookup->DisplayedPalette(), name);
}

int COLOR_ask_closest_color_in_part(unsigned part, COLOR_color_name_e name) {
  if (g_lookup == nullptr) return COLOR_FIRST_INDEX;
  return g_lookup->Closest(g_lookup->PartPalette(part), name);
}

int COLOR_ask_color_index_in_part_by_name(unsigned part, const char* name) {
  if (g_lookup == nullptr || name == nullptr) return kNoColorNumber;
  const Palette* palette = g_lookup->OrDefault(g_lookup->PartPalette(part));
  if (palette == nullptr) return kNoColorNumber;
  for (const COLOR_clr_entry_t& entry : palette->entries) {
    // The comparison is case-sensitive and the first match wins. The result is the entry's own
    // number field, not its position in the array.
    if (entry.name != nullptr && std::strcmp(entry.name, name) == 0) return entry.number;
  }
  return kNoColorNumber;
}

void COLOR_adjust_for_contrast_with_index(int background_index, int* color) {
  if (!IsIndex(background_index)) return;
  if (const Palette* palette = PaletteToAdjust(color)) {
    *color = g_lookup->Contrasting(*palette, palette->entries[background_index].rgb, *color);
  }
}

void COLOR_adjust_for_contrast_with_rgb(double background[3], int* color) {
  if (background == nullptr) return;
  if (const Palette* palette = PaletteToAdjust(color)) {
    *color = g_lookup->Contrasting(*palette, Rgb(background, 3), *color);
  }
}
