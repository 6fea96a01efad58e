/*
 * Runs the monitor through one start and stop, then prints its ranked and hierarchical reports and
 * checks their shape, since the times themselves vary. The monitor's state outlives each call, so
 * the reports depend on the stretch recorded before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "korv/debug.h"

namespace {

// What a report writes, read back from a temporary stream.
template <class Write>
std::string Written(Write&& write) {
  std::FILE* stream = std::tmpfile();
  write(stream);
  // Reading starts at the stream's position, which the writer has left at the end.
  std::rewind(stream);
  std::string text;
  // An int keeps EOF distinct from every byte value.
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += char(c);
  std::fclose(stream);
  return text;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(Monitoring, RunsOneStretchAndReportsItsTimes) {
  EXPECT_FALSE(DEBUG_is_ipa_monitoring());
  // Stopping a monitor that isn't running writes nothing.
  EXPECT_EQ(Written([](std::FILE* s) { DEBUG_stop_ipa_monitoring_to_file(s); }), "");
  DEBUG_start_ipa_monitoring();
  EXPECT_TRUE(DEBUG_is_ipa_monitoring());
  const std::string stopped = Written([](std::FILE* s) { DEBUG_stop_ipa_monitoring_to_file(s); });
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(stopped.rfind("Monitoring stopped after ", 0), 0u) << stopped;
  EXPECT_FALSE(DEBUG_is_ipa_monitoring());

  // A threshold above every share keeps only the real time; none keeps all three.
  const struct {
    double threshold;
    const char* title;
    int lines;
  } cases[] = {{0.0, "", 3}, {1e9, "", 1}, {0.0, "Firing", 4}, {1e9, "Firing", 2}};
  for (const auto& c : cases) {
    const std::string ranked =
        Written([&](std::FILE* s) { DEBUG_print_ipa_ranked_to_file(s, c.threshold, c.title); });
    const std::string tree = Written(
        [&](std::FILE* s) { DEBUG_print_ipa_hierarchical_to_file(s, c.threshold, c.title); });
    EXPECT_EQ(Lines(ranked), c.lines) << ranked;
    EXPECT_EQ(Lines(tree), c.lines) << tree;
    EXPECT_NE(ranked.find("real"), std::string::npos);
    // A title takes a line of its own ahead of the times.
    EXPECT_EQ(tree.rfind(*c.title ? "Firing\nreal " : "real ", 0), 0u) << tree;
  }
  // A null stream must be tolerated; returning is the whole check.
  DEBUG_print_ipa_ranked_to_file(nullptr, 0.0, "");
}
