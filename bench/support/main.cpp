// bench [FILTER]: runs the rows whose name contains FILTER and prints the table.
// bench --fresh-start NAME FILE: runs one sample of a row that starts something once per process
// (bench::FreshStart), and writes its time to FILE.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>

#include "bench.h"
#include "korv/format.h"
#include "support/sandbox.h"

namespace {

using Row = bench::Row::Definition;
using Seconds = bench::Timer::Seconds;
using Clock = std::chrono::steady_clock;

// Short workloads get more rounds, to steady their medians.
constexpr std::size_t kFewestRounds = 9;
constexpr std::size_t kMostRounds = 31;
constexpr Seconds kTimeForMoreRounds{1.5};

// Area, row, our time, the peer's time, what the figure measures, the figure, its limit, and
// whether it passes.
constexpr char kLayout[] = "%-*s  %-*s  %11s  %11s  %-*s  %6s  %5s  %9s  %s\n";

// Ratios against a peer move with the machine's load, so the table is framed by it.
void PrintLoad(const char* when) {
  double load[3] = {};
  if (getloadavg(load, 3) != 3) return;
  std::printf("Load average %s: %.2f, %.2f, %.2f over 1, 5 and 15 minutes, on %ld processors\n",
              when, load[0], load[1], load[2], sysconf(_SC_NPROCESSORS_ONLN));
}

struct Widths {
  int area = 0, name = 0, measure = 0;
};

std::string Measure(const Row& row) {
  return (row.growth ? "growth, " : "ratio to ") + row.peer_name;
}

Seconds TimeOnce(const bench::Workload& workload) {
  bench::Timer timer;
  const auto start = Clock::now();
  workload(timer);
  return timer.Measured().value_or(Clock::now() - start);
}

Seconds Median(std::vector<Seconds> times) {
  std::ranges::sort(times);
  return times[times.size() / 2];
}

struct Medians {
  Seconds ours, peer;
};

Medians Race(const Row& row) {
  TimeOnce(row.ours);
  TimeOnce(row.peer);
  std::vector<Seconds> ours, peer;
  const auto deadline = Clock::now() + kTimeForMoreRounds;
  while (ours.size() < kFewestRounds || (ours.size() < kMostRounds && Clock::now() < deadline)) {
    ours.push_back(TimeOnce(row.ours));
    peer.push_back(TimeOnce(row.peer));
  }
  return {Median(ours), Median(peer)};
}

std::string Milliseconds(Seconds time) { return Zanth::Format("%.3f ms", time.count() * 1000); }

// In a row's own process: races the row and writes its medians to `channel`; false, with the
// failure printed, when the row fails.
bool RaceInto(const Row& row, const Widths& widths, int channel) try {
  const test::Sandbox sandbox;
  const Medians medians = Race(row);
  const double seconds[] = {medians.ours.count(), medians.peer.count()};
  if (write(channel, seconds, sizeof seconds) != sizeof seconds) {
    throw std::runtime_error("its times could not be reported");
  }
  return true;
} catch (const std::exception& error) {
  std::printf("%-*s  %-*s  FAILED: %s\n", widths.area, bench::AreaName(row.area), widths.name,
              row.name.c_str(), error.what());
  return false;
}

void PrintFailed(const Row& row, const Widths& widths, const char* why) {
  std::printf("%-*s  %-*s  FAILED: %s\n", widths.area, bench::AreaName(row.area), widths.name,
              row.name.c_str(), why);
}

// Much of the library's state is once per process, and no row should inherit another's heap. The
// channel is closed in whatever the row's process starts, so that only that process holds it open.
std::optional<Medians> RaceInOwnProcess(const Row& row, const Widths& widths) {
  std::fflush(stdout);
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) {
    PrintFailed(row, widths, "no channel to its process");
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::exit(RaceInto(row, widths, channel[1]) ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  close(channel[1]);
  double seconds[2] = {};
  const bool read_all = child > 0 && read(channel[0], seconds, sizeof seconds) == sizeof seconds;
  close(channel[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
    PrintFailed(row, widths, "its process did not run to the end");
    return std::nullopt;
  }
  // A process that failed has said why.
  if (WEXITSTATUS(status) != EXIT_SUCCESS) return std::nullopt;
  if (!read_all) {
    PrintFailed(row, widths, "its process reported no times");
    return std::nullopt;
  }
  return Medians{Seconds(seconds[0]), Seconds(seconds[1])};
}

// Where a row lies within a tenth of its limit, which pages its process was given can move it
// across: such a row runs in two more processes, at once after the first, and its figure is the
// middle one of the three, with that process's times. The table says how many processes each row
// with a figure ran in; a row that failed in any of them prints why instead. The two more are forks
// of the table's process, as the first is: they share its layout of the address space, and only the
// physical pages they are given differ (a peer started as a program of its own, and a row that
// times fresh starts, get a new layout each time).
constexpr double kNearLimit = 0.1;
constexpr int kProcessesNearLimit = 3;

bool NearItsLimit(const Row& row, double ratio) {
  return row.limit && std::fabs(ratio - *row.limit) <= kNearLimit * *row.limit;
}

bool RunAndPrint(const Row& row, const Widths& widths) {
  std::vector<Medians> runs;
  if (const auto first = RaceInOwnProcess(row, widths)) runs.push_back(*first);
  if (runs.empty()) return false;
  if (NearItsLimit(row, runs[0].ours / runs[0].peer)) {
    while (static_cast<int>(runs.size()) < kProcessesNearLimit) {
      const auto more = RaceInOwnProcess(row, widths);
      if (!more) return false;
      runs.push_back(*more);
    }
  }
  std::ranges::sort(runs, {}, [](const Medians& run) { return run.ours / run.peer; });
  const auto [ours, peer] = runs[runs.size() / 2];
  const double ratio = ours / peer;
  const bool passes = !row.limit || ratio <= *row.limit;
  std::printf(kLayout, widths.area, bench::AreaName(row.area), widths.name, row.name.c_str(),
              Milliseconds(ours).c_str(), Milliseconds(peer).c_str(), widths.measure,
              Measure(row).c_str(), Zanth::Format("%.2f", ratio).c_str(),
              row.limit ? Zanth::Format("%g", *row.limit).c_str() : "-",
              Zanth::Format("%zu", runs.size()).c_str(), passes ? "pass" : "MISS");
  return passes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--fresh-start") == 0) {
    return bench::FreshStart::RunSample(argv[2], argv[3]);
  }
  bench::FreshStart::SetProgram(argv[0]);
  const char* filter = argc > 1 ? argv[1] : "";
  std::vector<Row>& rows = bench::Row::All();
  std::erase_if(rows, [&](const Row& row) { return row.name.find(filter) == std::string::npos; });
  if (rows.empty()) {
    std::fprintf(stderr, "No row has \"%s\" in its name.\n", filter);
    return EXIT_FAILURE;
  }

  std::ranges::stable_sort(rows, {}, &Row::area);

  Widths widths;
  for (const Row& row : rows) {
    widths.area = std::max(widths.area, static_cast<int>(std::strlen(bench::AreaName(row.area))));
    widths.name = std::max(widths.name, static_cast<int>(row.name.size()));
    widths.measure = std::max(widths.measure, static_cast<int>(Measure(row).size()));
  }
  PrintLoad("before");
  std::printf(kLayout, widths.area, "area", widths.name, "row", "ours", "peer", widths.measure,
              "measure", "figure", "limit", "processes", "result");
  bool all_pass = true;
  for (const Row& row : rows) all_pass &= RunAndPrint(row, widths);
  PrintLoad("after");
  return all_pass ? EXIT_SUCCESS : EXIT_FAILURE;
}
