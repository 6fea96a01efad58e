// The table of journal indicators: an array in persistent storage that grows by ten entries at a
// time and lives until the process ends.
#include "qelutils/automation/journal_indicators.h"

#include <cstring>

#include "korv/storage.h"

namespace {

constexpr int kGrowth = 10;

struct Entry {
  char* name;
  MB_journal_indicator_t indicator;
};

Entry* g_entries = nullptr;
int g_count = 0;
int g_capacity = 0;

}  // namespace

void MB_register_journal_indicator(const char* name, MB_journal_indicator_t indicator) {
  if (g_entries == nullptr || g_count == g_capacity) {
    g_capacity += kGrowth;
    g_entries = static_cast<Entry*>(SM_realloc_persistent(g_entries, sizeof(Entry) * g_capacity));
  }
  g_entries[g_count++] = {SM_string_copy_persistent(name != nullptr ? name : ""), indicator};
}

MB_journal_indicator_t MB_ask_journal_indicator(const char* name) {
  for (int i = 0; name != nullptr && i < g_count; ++i) {
    if (std::strcmp(g_entries[i].name, name) == 0) return g_entries[i].indicator;
  }
  return MB_journal_indicator_t{};
}
