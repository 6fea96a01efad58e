/*
 * Keeps a list of tag and value pairs in a work file: a four-byte count at the front, then entries
 * of eight bytes. The count alone decides which entries exist, so it is rewritten after the entry
 * itself is dealt with. The routines share the unit in trnsf.selection_file and its position, and
 * be221 reads wherever that position stands.
 */
#include "korv/record_files.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"

namespace {

constexpr int kEntryBytes = 8;
constexpr int kCountBytes = 4;
constexpr int kSkippedValue = 3;

const int kOne = 1;

int ReadCount() {
  int count = 0;
  wf243(&trnsf.selection_file);
  wf212(&trnsf.selection_file, &kOne, &count);
  return count;
}

void WriteCount(int count) {
  wf243(&trnsf.selection_file);
  wf222(&trnsf.selection_file, &kOne, &count);
}

// Positions at the entry of that index, from 0.
void GoToEntry(int index) {
  wf243(&trnsf.selection_file);
  const int bytes = kCountBytes + index * kEntryBytes;
  wf231(&trnsf.selection_file, &bytes);
}

struct Walk {
  int count = 0;
  int steps = 0;
};

Walk& TheWalk() {
  static Walk walk;
  return walk;
}

}  // namespace

void be210() { wf120("BNDSEL", &trnsf.selection_file); }

void be211() { WriteCount(0); }

void be212() {
  wf130(&trnsf.selection_file);
  trnsf.selection_file = 0;
}

void be220(const std::uint32_t* tag, const int* value, int* count) {
  *count = ReadCount();
  for (int i = 0; i < *count; ++i) {
    std::uint32_t held = 0;
    int ignored = 0;
    be221(&held, &ignored);
    // A tag already held keeps its old value, and count reports the unchanged total.
    if (held == *tag) return;
  }
  GoToEntry(*count);
  wf225(&trnsf.selection_file, &kOne, tag);
  wf222(&trnsf.selection_file, &kOne, value);
  WriteCount(++*count);
}

void be222(int* count) { *count = ReadCount(); }

void be221(std::uint32_t* tag, int* value) {
  wf215(&trnsf.selection_file, &kOne, tag);
  wf212(&trnsf.selection_file, &kOne, value);
}

void be230(std::uint32_t* tag, int* value) {
  const int count = ReadCount();
  if (count <= 0) {
    *tag = 0;
    *value = 0;
    return;
  }
  GoToEntry(count - 1);
  be221(tag, value);
  // Lowering the count is enough to drop the entry; the next one added overwrites its bytes.
  WriteCount(count - 1);
}

void ba109(std::uint32_t* tag, int* value) {
  Walk& walk = TheWalk();
  // A zero tag starts a walk, and reading the count leaves the file at the first entry. The static
  // Walk allows one walk at a time.
  if (*tag == 0) {
    be210();
    be222(&walk.count);
    walk.steps = 0;
  }
  do {
    if (++walk.steps > walk.count) {
      *tag = 0;
      be212();
      return;
    }
    be221(tag, value);
  } while (*value == kSkippedValue);
}
