// The rows of the benchmark table. A file defines its rows as constants:
//
//   void SortOurs(bench::Timer& timer) {
//     std::vector<int> keys = ShuffledKeys();  // not timed
//     timer.Measure([&] { OurSort(keys); });
//     bench::Require(std::ranges::is_sorted(keys), "the keys are sorted");
//   }
//
//   const bench::Row kSort({.area = bench::Area::kContainers, .name = "core/sort a million keys",
//                           .ours = SortOurs, .peer_name = "std::sort", .peer = SortPeer,
//                           .limit = 1.5});
//   const bench::GrowthRow kAppend({.area = bench::Area::kContainers, .name = "core/append",
//                                   .run = Append, .size = 100'000, .limit = 25});
//
// Each row runs in a process of its own, with a private temporary folder and profile. After one
// warm-up of each, its two sides take turns; the row reports the ratio of their median times. A
// row whose ratio lies within a tenth of its limit runs in two more processes, and reports the
// middle ratio of the three; the table gives how many processes each row with a figure ran in.
// The table lists the rows by area, in the order of `Area`.
#pragma once

#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class Timer {
 public:
  using Seconds = std::chrono::duration<double>;

  /// Times `body`; several calls add up. A workload that never calls it is timed whole.
  template <class Body>
  void Measure(Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    m_measured = m_measured.value_or(Seconds{}) + (std::chrono::steady_clock::now() - start);
  }

  /// For a workload whose figure is not a sum, such as a mean over timers of its own.
  void Set(Seconds figure) { m_measured = figure; }

  std::optional<Seconds> Measured() const { return m_measured; }

 private:
  std::optional<Seconds> m_measured;
};

using Workload = std::function<void(Timer& timer)>;

/// Times `body` after the allocator has handed its free pages back. It keeps the pages of a small
/// run but returns those of a large one, which alone would then pay for page faults; so both sizes
/// of a row that allocates much start without any.
template <class Body>
void MeasureOnFreshPages(Timer& timer, Body&& body) {
  malloc_trim(0);
  timer.Measure(std::forward<Body>(body));
}

/// Work that can happen once per process, such as starting a module, timed in a fresh start of the
/// bench program: a fork of a process that has already run rounds would start from its pages, its
/// mapped libraries and its allocator, which no user's process has when it starts. Define each as a
/// constant beside its row:
///
///   const bench::FreshStart kStartOurs("units/start ours", [] { InitModule(); return true; });
///   void StartOurs(bench::Timer& timer) { kStartOurs.Time(timer); }
///
/// `run` answers whether the work succeeded; only it is timed, not the program's own start.
class FreshStart {
 public:
  FreshStart(std::string name, std::function<bool()> run);

  /// Starts the program again to run this once, and sets the timer to its time there.
  void Time(Timer& timer) const;

  /// In a process started for a sample: runs the one named `name`, writes its time in seconds to
  /// the file `report`, and answers the exit code of that process.
  static int RunSample(const std::string& name, const std::string& report);

  /// The bench program, as this process was started; set once by `main`.
  static void SetProgram(std::string program);

 private:
  std::string m_name;
};

/// Fails the row unless `holds`. Every workload checks its own result.
void Require(bool holds, const char* what);

/// Stops the compiler from dropping the work that led to `value`.
template <class T>
void Keep(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}

/// The parts of the library that the table groups its rows by.
enum class Area {
  kBaseServices,
  kObjects,
  kContainers,
  kTextSearchAndSolvers,
  kStartUpAndEvents,
  kUnitConversion,
  kCustomUnits,
  kDocuments,
  kTreeAndListModel,
  kUserAttributes,
  kStateTables,
  kAutomationDirectories,
  kJournalledAutomation,
  kToolbarsAndServices,
  kNotificationsAndTemplates,
  kDiscovery,
  kClFiles,
};

/// The area as the table shows it.
const char* AreaName(Area area);

/// Our time over a peer's time for the same work.
class Row {
 public:
  struct Definition {
    Area area;
    std::string name;  ///< "folder/what is measured"
    Workload ours;
    std::string peer_name;
    Workload peer;
    std::optional<double> limit;  ///< The highest ratio that passes; without one it only reports.
    bool growth = false;  ///< Set by `GrowthRow`: the peer is the same work, a tenth the size.
  };

  explicit Row(Definition definition);

  static std::vector<Definition>& All();
};

/// The time at ten times `size` over the time at `size`: about 10 is linear, 100 quadratic.
class GrowthRow : Row {
 public:
  struct Definition {
    Area area;
    std::string name;
    std::function<void(Timer& timer, std::size_t size)> run;
    std::size_t size;
    std::optional<double> limit;
  };

  explicit GrowthRow(const Definition& definition);
};

}  // namespace bench
