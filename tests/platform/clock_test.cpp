#include "support/fakes/clock.h"

#include <gtest/gtest.h>

#include "korv/environment.h"
#include "korv/memory.h"
#include "support/process.h"

namespace {

using Zanth::System::Time::FromFormattedString;
using Zanth::System::Time::ToFormattedString;

constexpr date_s kAfternoon = {2024, 3, 9, 14, 5, 0};

std::string Text(const date_s& date) { return ToFormattedString(date, "%F %T").str(); }

TEST(Clock, KnowsTheCalendar) {
  const struct {
    date_s date;
    bool valid_day;
    bool valid;
  } cases[] = {
      {{2024, 2, 29, 23, 59, 59}, true, true},
      {{2023, 2, 29}, false, false},
      {{1900, 2, 29}, false, false},
      {{1, 1, 1}, true, true},
      {{9999, 12, 31, 23, 59, 59}, true, true},
      {{10000, 1, 1}, false, false},
      {{2024, 13, 1}, false, false},
      {{2024, 4, 30, 24}, true, false},
      {null_date, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(CLOCK_valid_date_(c.date, false), c.valid_day);
    EXPECT_EQ(CLOCK_valid_date(c.date), c.valid);

    const date_s expected = c.valid ? c.date : null_date;
    int day = -1;
    int time = -1;
    date_s back = kAfternoon;
    CLOCK_date_to_qel_comp(c.date, &day, &time);
    CLOCK_qel_comp_to_date(day, time, &back);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(CLOCK_time64_to_date(CLOCK_date_to_time64(c.date)), expected);
  }
  EXPECT_EQ(CLOCK_date_to_time64(kAfternoon), 1709993100);
  EXPECT_EQ(CLOCK_compare_dates(null_date, kAfternoon), -1);
  EXPECT_EQ(CLOCK_compare_dates({2024, 3, 10}, kAfternoon), 1);
}

TEST(Clock, EveryNowComesFromTheOneSourceAndFollowsTheZone) {
  ENV_set_variable("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  test::FakeClock clock({2024, 7, 1, 22, 30, 0});
  date_s gmt;
  date_s local;
  date_s compact;
  int day = 0;
  int time = 0;
  CLOCK_gmt_decoded_time(&gmt);
  CLOCK_local_decoded_time(&local);
  CLOCK_ask_qel_comp_time(&day, &time);
  CLOCK_qel_comp_to_date(day, time, &compact);

  EXPECT_EQ(Text(gmt), "2024-07-01 22:30:00");
  EXPECT_EQ(Text(local), test::kWindows ? Text(test::LocalDateOf(gmt)) : "2024-07-02 00:30:00");
  EXPECT_EQ(compact, local);
  EXPECT_EQ(CLOCK_local_to_gmt(local), gmt);
  EXPECT_EQ(Text(CLOCK_gmt_to_local(kAfternoon)),
            test::kWindows ? Text(test::LocalDateOf(kAfternoon)) : "2024-03-09 15:05:00");
  EXPECT_EQ(CLOCK_gmt_to_local(null_date), null_date);
}

TEST(Clock, ShortSecondsCountLocalDatesFrom2000AndSaturate) {
  ENV_set_variable("TZ", "CET-1");
  const date_s first = {2000, 1, 1, 1, 0, 7};
  // On Windows the zone is the machine's, which TZ does not set.
  const CLOCK_time64_t year2000 = CLOCK_date_to_time64({2000, 1, 1});
  EXPECT_EQ(CLOCK_date_to_time(first),
            test::kWindows ? CLOCK_date_to_time64(test::UtcDateOf(first)) - year2000 : 7);
  EXPECT_EQ(CLOCK_date_to_time({2050, 1, 2}) - CLOCK_date_to_time({2050, 1, 1}), 86400);
  EXPECT_EQ(CLOCK_date_to_time({2100, 1, 1}), INT32_MAX);
  EXPECT_EQ(CLOCK_date_to_time({1900, 1, 1}), INT32_MIN);
  EXPECT_EQ(CLOCK_date_to_time(null_date), 0);
}

TEST(Clock, FormatsStyles) {
  const struct {
    date_s date;
    int date_style;
    int time_style;
    const char* text;
  } cases[] = {
      {kAfternoon, 1, 1, "2024-03-09 14:05:00"},
      {kAfternoon, 4, 8, "09-Mar-2024 14:05"},
      {kAfternoon, 4, 0, "09-Mar-2024"},
      {kAfternoon, 0, 6, "14:05:00"},
      {kAfternoon, 10, 1, "Saturday, 09 March 2024 14:05:00"},
      {kAfternoon, 0, 0, ""},
      {null_date, 10, 6, "???, 00 ??? 0000 00:00:00"},
  };
  for (const auto& c : cases) {
    const Zanth::Memory::SMPtr<char> text(
        CLOCK_format_date_time(c.date, c.date_style, c.time_style));
    EXPECT_STREQ(text.get(), c.text);
  }
}

TEST(Clock, ReadsBackWhatItWrites) {
  for (const char* format : {"", "%F %T", "%a %d %B %y, %I:%M:%S %p", "%Y%m%d%H%M%S %% %q %"}) {
    for (const date_s date : {kAfternoon, date_s{1999, 5, 31, 0, 0, 1}, date_s{2068, 12, 1, 12}}) {
      date_s read;
      EXPECT_TRUE(FromFormattedString(ToFormattedString(date, format), format, &read)) << format;
      EXPECT_EQ(read, date) << format;
    }
  }
}

TEST(Clock, ParsesStrictly) {
  for (const char* text : {"", "2024-03", "2024-03-09 ", " 2024-03-09", "24-03-09", "2023-02-29",
                           "2024-03--9", "2024-03-099", "99999999999-01-01", "2024/03/09"}) {
    date_s date = kAfternoon;
    EXPECT_FALSE(FromFormattedString(text, "%Y-%m-%d", &date)) << text;
    EXPECT_EQ(date, null_date) << text;
  }
}

TEST(Clock, ReadsXmlDateTimesAsWritten) {
  const std::pair<const char*, bool> endings[] = {
      {"", true},    {"Z", true},   {".125-05:00", true}, {".", false},
      {"+5", false}, {"Zx", false}, {"+15:00", false},
  };
  for (const auto& [ending, valid] : endings) {
    date_s date;
    const std::string text = std::string("2024-03-09T14:05:00") + ending;
    EXPECT_EQ(CLOCK_xml_dateTime_to_date(text.c_str(), &date), valid) << text;
    EXPECT_EQ(date, valid ? kAfternoon : null_date) << text;
  }
}

TEST(Clock, ATimerCountsOnlyWhileItRuns) {
  CLOCK_timer_s* timer = CLOCK_create_timer(0);
  const auto read = [&] {
    CLOCK_timer_values_s values;
    CLOCK_read_timer(timer, CLOCK_READ_AND_CONTINUE, &values);
    return values;
  };
  EXPECT_EQ(read().real_time, 0.0);
  CLOCK_start_timer(timer);
  while (read().cpu_time == 0.0) continue;
  EXPECT_GT(read().real_time, 0.0);
  CLOCK_reset_timer(timer);
  EXPECT_EQ(read().cpu_time, 0.0);
  CLOCK_delete_timer(timer);
}

}  // namespace
