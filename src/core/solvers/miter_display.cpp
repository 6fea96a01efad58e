/*
 * Passes iterates of a root search to the caller's display and notify callbacks, in a fixed colour
 * or in one that moves through a cycle. The constructor picks the first colour, and Show advances
 * it only after an iterate has passed the dimension filter, so filtered iterates use up no colour.
 */
#include "solvers/miter_display.h"

#include <cstddef>
#include <iterator>

#include "qelmath/display.h"
#include "qelutils/app/color.h"

namespace Zanth::Miter {
namespace {

/// Values of COLOR_color_name_e.
constexpr int kColorCycle[] = {127, 95, 92, 148, 146, 78, 39, 124, 76, 119, 77, 151, 154, 93, 208};

int CycleColor(std::size_t position) {
  const int name = kColorCycle[position % std::size(kColorCycle)];
  return COLOR_ask_closest_color_in_displayed_part(static_cast<COLOR_color_name_e>(name));
}

int ColorAfter(int color) {
  for (std::size_t position = 0; position < std::size(kColorCycle); ++position) {
    // Only the displayed colour is kept, not its place in the cycle, so the place is found by
    // mapping the names again. When no name maps to it, the system colour follows.
    if (CycleColor(position) == color) return CycleColor(position + 1);
  }
  return DISPLAY_ask_system_color();
}

}  // namespace

DebugDisplay::DebugDisplay(const MITER_s& iterator) : m_iterator(iterator) {
  if (const MITER_debug_s* settings = iterator.debug) {
    m_color = settings->cycle_colors > 0 ? CycleColor(0) : settings->color;
  }
}

void DebugDisplay::Show(MITER_data_s& iterate) {
  if (m_iterator.debug == nullptr) return;
  const MITER_debug_s settings = *m_iterator.debug;  // a callback may release the record
  if (settings.dimension_filter != 0 && settings.dimension_filter != iterate.dimension) return;

  if (m_iterator.display != nullptr) m_iterator.display(&iterate, m_color);
  if (settings.notify != nullptr) settings.notify(settings.notify_data);
  if (settings.cycle_colors > 0) m_color = ColorAfter(m_color);
}

}  // namespace Zanth::Miter
