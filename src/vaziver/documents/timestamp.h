#pragma once

#include "korv/clock.h"
#include "korv/memory.h"

namespace Zanth::Vaziver {

/// The local date and time at which it was made.
class Timestamp {
 public:
  Timestamp() {
    int day = 0;
    int time = 0;
    CLOCK_ask_qel_comp_time(&day, &time);
    CLOCK_qel_comp_to_date(day, time, &m_date);
  }

  /// In the styles of korv/clock.h.
  UString Text(int dateStyle, int timeStyle) const {
    return Memory::SMPtr<char>(CLOCK_format_date_time(m_date, dateStyle, timeStyle)).get();
  }

 private:
  date_s m_date;
};

}  // namespace Zanth::Vaziver
