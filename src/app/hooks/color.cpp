#include "qelutils/app/color.h"

#include <array>
#include <limits>
#include <optional>

#include "hooks/named_colors.h"

namespace {

using Zanth::Color::Rgb;

constexpr int kFirstColor = 1;

double SquaredDistance(const Rgb& a, const double (&b)[3]) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

int NearestEntry(const COLOR_clr_data_t& palette, const Rgb& color) {
  int nearest = kFirstColor;
  double least = 1e19;
  for (int index = kFirstColor; index < COLOR_PALETTE_SIZE; ++index) {
    const double distance = SquaredDistance(color, palette.entries[index].rgb);
    if (distance < least) {
      least = distance;
      nearest = index;
    }
  }
  return nearest;
}

/// Remembers the answers for one palette. An answer holds while it carries the current generation,
/// so starting a new generation drops them all at once.
class Lookup {
 public:
  explicit Lookup(const COLOR__function_table_s& functions) : m_functions(functions) {}

  const COLOR__function_table_s& functions() const { return m_functions; }

  int Closest(COLOR_color_name_e name, const COLOR_clr_data_t* palette) {
    if (name < 0 || name >= COLOR_NAME_COUNT) return kFirstColor;
    if (palette == nullptr) palette = m_functions.ask_default_palette();
    if (palette == nullptr) return kFirstColor;

    if (palette != m_palette) {
      m_palette = palette;
      StartGeneration();
    }
    Answer& answer = m_answers[name];
    if (answer.generation != m_generation) {
      answer = {NearestEntry(*palette, Zanth::Color::NamedColor(name)), m_generation};
    }
    return answer.index;
  }

 private:
  struct Answer {
    int index = kFirstColor;
    int generation = 0;
  };

  void StartGeneration() {
    m_generation = m_generation < 1 ? std::numeric_limits<int>::max() : m_generation - 1;
  }

  COLOR__function_table_s m_functions;
  const COLOR_clr_data_t* m_palette = nullptr;
  int m_generation = 0;
  std::array<Answer, COLOR_NAME_COUNT> m_answers;
};

constinit std::optional<Lookup> g_lookup;

}  // namespace

void COLOR__init_color_lookup(COLOR__function_table_s* functions) {
  if (!g_lookup) g_lookup.emplace(*functions);
}

int COLOR_ask_closest_color_in_displayed_part(COLOR_color_name_e name) {
  if (!g_lookup) return kFirstColor;
  return g_lookup->Closest(name, g_lookup->functions().ask_displayed_part_palette());
}
