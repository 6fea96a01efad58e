// Colours by meaning. A part's palette is the user's to edit, so code asks for the entry closest to
// a named colour, or for one that stands out against a background.
//
//   int color = COLOR_ask_closest_color_in_displayed_part(COLOR_RED);
//   COLOR_adjust_for_contrast_with_rgb(background, &color);
//
// The palettes belong to the UI layer, which hands in the functions that find them and says when
// one has changed. Answers are cached. All of it belongs to the UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "qelutils/export.h"

/// Entry 0 of a palette is never an answer, nor a valid index to hand in.
inline constexpr int COLOR_FIRST_INDEX = 1;
inline constexpr int COLOR_LAST_INDEX = 216;

struct COLOR_clr_entry_t {
  std::int32_t number;
  const char* name;
  double rgb[3];  ///< From 0 to 1.
};

struct COLOR_clr_data_t {
  COLOR_clr_entry_t entries[COLOR_LAST_INDEX + 1];
};

/// Each answers a palette or null.
struct COLOR__function_table_s {
  COLOR_clr_data_t* (*ask_default_palette)();
  COLOR_clr_data_t* (*ask_displayed_part_palette)();
  COLOR_clr_data_t* (*ask_part_palette)(unsigned part);
};

/// Every value from 0 to 426 is a fixed colour: the 6x6x6 cube up to black, the greys up to white,
/// then families of five shades (from 283, of four). The landmarks have names.
enum COLOR_color_name_e : int {
  COLOR_BLACK = 206,
  COLOR_DARK_GRAY = 208,
  COLOR_GRAY = 211,
  COLOR_LIGHT_GRAY = 214,
  COLOR_WHITE = 217,
  COLOR_MAGENTA = 218,
  COLOR_RED = 223,
  COLOR_ORANGE = 228,
  COLOR_YELLOW = 233,
  COLOR_LIME = 238,
  COLOR_GREEN = 243,
  COLOR_DARK_GREEN = 248,
  COLOR_CYAN = 253,
  COLOR_AZURE = 258,
  COLOR_BLUE = 263,
  COLOR_VIOLET = 273,
  COLOR_BROWN = 278,
};
inline constexpr int COLOR_NAME_COUNT = 427;

/// The red, green and blue that a name stands for; nothing for a value outside the range.
QELUTILS_API std::optional<std::array<double, 3>> COLOR_ask_rgb_of_name(COLOR_color_name_e name);

/// Copies the table. Only the first call counts.
QELUTILS_API void COLOR__init_color_lookup(COLOR__function_table_s* functions);

/// Says that `palette` has changed. Undoing past this call invalidates the answers again.
QELUTILS_API void COLOR__invalidate_color_lookup(COLOR_clr_data_t* palette);

/// The index of the closest entry, the lowest among equals. A part without a palette uses the
/// default one. 1 when there is none, before the lookup is initialised, and for an unknown name.
QELUTILS_API int COLOR_ask_closest_color_in_displayed_part(COLOR_color_name_e name);
QELUTILS_API int COLOR_ask_closest_color_in_part(unsigned part, COLOR_color_name_e name);

/// The colour number of the first entry with exactly that name, or -1.
QELUTILS_API int COLOR_ask_color_index_in_part_by_name(unsigned part, const char* name);

/// When entry `*color` of the displayed part's palette has a contrast ratio below 3 against the
/// background, replaces it by the most similar entry that reaches 3. It stays when there is no such
/// entry or no palette, or when an index is out of range.
QELUTILS_API void COLOR_adjust_for_contrast_with_index(int background_index, int* color);
QELUTILS_API void COLOR_adjust_for_contrast_with_rgb(double background[3], int* color);
