#include <algorithm>
#include <iterator>
#include <mutex>
#include <string_view>

#include "korv/clock.h"
#include "korv/debug.h"

namespace {

struct Monitoring {
  std::mutex mutex;
  CLOCK_timer_s* timer = CLOCK_create_timer(0);
  bool running = false;
  CLOCK_timer_values_s last = {};
};

Monitoring& State() {
  static auto& state = *new Monitoring;
  return state;
}

// The times of the stretch: read from the running timer, or kept from the last stop.
CLOCK_timer_values_s Times(Monitoring& state) {
  if (!state.running) return state.last;
  CLOCK_timer_values_s values;
  CLOCK_read_timer(state.timer, CLOCK_READ_AND_CONTINUE, &values);
  return values;
}

double Share(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 100.0; }

void WriteTitle(std::FILE* stream, const char* title) {
  if (title != nullptr && *title != '\0') std::fprintf(stream, "%s\n", title);
}

}  // namespace

bool DEBUG_is_ipa_monitoring() {
  Monitoring& state = State();
  std::lock_guard lock(state.mutex);
  return state.running;
}

void DEBUG_start_ipa_monitoring() {
  Monitoring& state = State();
  std::lock_guard lock(state.mutex);
  CLOCK_start_timer(state.timer);
  state.running = true;
}

void DEBUG_stop_ipa_monitoring_to_file(std::FILE* stream) {
  Monitoring& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.running) return;
  state.last = Times(state);
  state.running = false;
  CLOCK_reset_timer(state.timer);
  if (stream != nullptr)
    std::fprintf(stream, "Monitoring stopped after %.6f s\n", state.last.real_time);
}

void DEBUG_print_ipa_ranked_to_file(std::FILE* stream, double threshold, const char* title) {
  if (stream == nullptr) return;
  Monitoring& state = State();
  std::lock_guard lock(state.mutex);
  const CLOCK_timer_values_s times = Times(state);
  WriteTitle(stream, title);
  // Real time is never less than the processor time of one thread, but a process with several
  // threads can spend more processor time than real time: rank them as they are.
  struct Line {
    const char* name;
    double seconds;
  } lines[] = {
      {"real", times.real_time}, {"processor", times.cpu_time}, {"system", times.system_time}};
  std::sort(std::begin(lines), std::end(lines),
            [](const Line& a, const Line& b) { return a.seconds > b.seconds; });
  for (const Line& line : lines) {
    const bool isWhole = std::string_view(line.name) == "real";
    if (!isWhole && Share(line.seconds, times.real_time) < threshold) continue;
    std::fprintf(stream, "%-10s %.6f s\n", line.name, line.seconds);
  }
}

void DEBUG_print_ipa_hierarchical_to_file(std::FILE* stream, double threshold, const char* title) {
  if (stream == nullptr) return;
  Monitoring& state = State();
  std::lock_guard lock(state.mutex);
  const CLOCK_timer_values_s times = Times(state);
  WriteTitle(stream, title);
  std::fprintf(stream, "real %.6f s\n", times.real_time);
  if (Share(times.cpu_time, times.real_time) < threshold) return;
  std::fprintf(stream, "  processor %.6f s\n", times.cpu_time);
  if (Share(times.system_time, times.real_time) < threshold) return;
  std::fprintf(stream, "    system %.6f s\n", times.system_time);
}
