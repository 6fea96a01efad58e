// The list of persistent blocks that are not yet released. It has a storage area of its own, so
// that it does not disturb the figures it is there to explain.
#include <cstdint>
#include <new>
#include <utility>

#include "cmem_state.h"
#include "korv/storage.h"

using Zanth::Pool::g_debug;
using Zanth::Pool::kSourceName;
using Zanth::Pool::kTrace;

namespace {

constexpr char kAreaName[] = "CMEM_private_alloc_persistent-Debug use";
constexpr std::size_t kAreaSize = 8192;

struct Record {
  void* block;
  char* file;
  int line;
  int size;
  Record* next;
};

Record* g_newest = nullptr;
int g_area = SM_NO_AREA;  ///< Exists only while there are records.

void Clear() {
  g_newest = nullptr;
  if (g_area != SM_NO_AREA) SM_free_area(std::exchange(g_area, SM_NO_AREA));
}

void Add(void* block, int line, const char* file, int size) {
  if (g_area == SM_NO_AREA) g_area = SM_create_area(kAreaName, kAreaSize);
  g_newest = new (SM_alloc_in_area(g_area, sizeof(Record)))
      Record{block, Zanth::Pool::CopyIntoArea(g_area, file), line, size, g_newest};
}

void Remove(const void* block) {
  Record** link = &g_newest;
  while (*link != nullptr && (*link)->block != block) link = &(*link)->next;
  if (*link == nullptr) return;

  const Record* record = std::exchange(*link, (*link)->next);
  if (g_newest == nullptr) return Clear();
  SM_free(record->file);
  SM_free(record);
}

}  // namespace

void CMEM__track_persistent(void* new_block, const void* old_block, int line, const char* file,
                            int size) {
  if (!g_debug.unfreed) return;
  if (old_block != nullptr) Remove(old_block);
  if (new_block != nullptr) Add(new_block, line, file, size);
}

void CMEM_reset_unfreed_debug_pool() {
  if (Zanth::Error::IsChecking()) Clear();
}

void CMEM_report_unfreed_persistent(const char* file, int line, const char* caller) {
  if (!g_debug.unfreed) return;
  kTrace("-> Report unfreed CMEM_create_object calls from %s at %s:%d\n", caller, file, line);
  int count = 0;
  std::int64_t bytes = 0;
  for (const Record* record = g_newest; record != nullptr; record = record->next) {
    kTrace(" %d: Unfreed obj %p (%d bytes)created at %s:%d\n", ++count, record->block, record->size,
           record->file, record->line);
    bytes += record->size;
  }
  kTrace("    Total %d (%d bytes) unfreed CMEM_create_object calls\n", count, bytes);
  kTrace("-------------Done CMEM_report_unfreed_persistent ---------\n");
}
