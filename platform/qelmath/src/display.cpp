/*
 * Answers one constant palette index, whatever the display's state.
 */
#include "qelmath/display.h"

int DISPLAY_ask_system_color() {
  constexpr int kSystemColor = 78;
  return kSystemColor;
}
