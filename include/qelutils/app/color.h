// Finding colours in the palettes of parts. Users can edit a palette, so code names one of a fixed
// set of colours and asks for the palette entry nearest to it. The palettes belong to the UI layer,
// which registers three functions that answer them. For the UI thread only.
#pragma once

#include "qelutils/export.h"

/// From 0 to 206 a 6 x 6 x 6 colour cube, from 207 to 217 greys, and then families of shades.
enum COLOR_color_name_e : int {};
inline constexpr int COLOR_NAME_COUNT = 427;

inline constexpr int COLOR_PALETTE_SIZE = 217;

struct COLOR_clr_entry_t {
  int number;
  const char* name;
  double rgb[3];  ///< Each from 0 to 1.
};

/// A palette. Entry 0 is never answered as the nearest colour.
struct COLOR_clr_data_t {
  COLOR_clr_entry_t entries[COLOR_PALETTE_SIZE];
};

/// Each function answers a palette that the UI layer owns, or null.
struct COLOR__function_table_s {
  COLOR_clr_data_t* (*ask_default_palette)();
  COLOR_clr_data_t* (*ask_displayed_part_palette)();
  COLOR_clr_data_t* (*ask_part_palette)(unsigned part);
};

/// Copies the table. Only the first call counts.
QELUTILS_API void COLOR__init_color_lookup(COLOR__function_table_s* functions);

/// The index of the entry nearest to `name` in the palette of the displayed part, else in the
/// default palette; the lowest of equals. 1 when there is no palette or no such name.
QELUTILS_API int COLOR_ask_closest_color_in_displayed_part(COLOR_color_name_e name);
