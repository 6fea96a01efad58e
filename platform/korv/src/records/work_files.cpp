/*
 * Keeps a table of named work files in memory, each with its own bytes and position, behind
 * functions that take handles and counts by pointer. Calls that read, write or move by handle go
 * through Use, which also makes that file the current one. The functions without a handle pass the
 * current one to the same Read.
 */
#include <cstring>
#include <map>
#include <string>

#include "korv/record_files.h"
#include "records/stream.h"

namespace {

using Zanth::Records::Bytes;
using Zanth::Records::Cursor;
using Zanth::Records::SizeOf;

struct WorkFile {
  std::string name;
  Cursor cursor;
};

struct WorkFiles {
  std::map<int, WorkFile> open;
  // Only grows, so a closed handle is not given out again: open 1 and 2, close 1, and the next new
  // file is 3.
  int last_handle = 0;
  // Handles start at 1, so 0 means no current file and finds nothing in the map.
  int current = 0;
};

WorkFiles& Files() {
  static auto* files = new WorkFiles;
  return *files;
}

// Makes the work file current when it exists.
Cursor* Use(int handle) {
  WorkFiles& files = Files();
  const auto found = files.open.find(handle);
  if (found == files.open.end()) return nullptr;
  // Reached only for a known handle: a failed lookup leaves the former file current.
  files.current = handle;
  return &found->second.cursor;
}

// Fills the whole buffer in either case: an unknown handle gives zeros, as does reading past the
// end of a file.
void Read(int handle, void* data, std::size_t size) {
  if (Cursor* cursor = Use(handle)) {
    cursor->Read(data, size);
  } else {
    std::memset(data, 0, size);
  }
}

void Write(int handle, const void* data, std::size_t size) {
  if (Cursor* cursor = Use(handle)) cursor->Write(data, size);
}

}  // namespace

// Opening a name that is already open keeps its content, rewinds it and gives the same handle.
// Opens are not counted, so a single wf130 closes the file for all who opened it.
void wf120(const char* name, int* handle) {
  WorkFiles& files = Files();
  for (auto& [existing, file] : files.open) {
    if (file.name == name) {
      file.cursor.Seek(0);
      *handle = files.current = existing;
      return;
    }
  }
  *handle = files.current = ++files.last_handle;
  files.open.emplace(*handle, WorkFile{name, Cursor(std::make_shared<Bytes>())});
}

void wf130(const int* handle) {
  WorkFiles& files = Files();
  files.open.erase(*handle);
  if (files.current == *handle) files.current = 0;
}

void wf243(const int* handle) {
  if (Cursor* cursor = Use(*handle)) cursor->Seek(0);
}

void wf242(const int* handle) {
  if (Cursor* cursor = Use(*handle)) cursor->SeekEnd();
}

void wf211(const int* handle, const int* n, char* data) { Read(*handle, data, SizeOf(n, 1)); }
void wf212(const int* handle, const int* n, std::int32_t* data) {
  Read(*handle, data, SizeOf(n, 4));
}
void wf215(const int* handle, const int* n, std::uint32_t* data) {
  Read(*handle, data, SizeOf(n, 4));
}

void wf221(const int* handle, const int* n, const char* data) {
  Write(*handle, data, SizeOf(n, 1));
}
void wf222(const int* handle, const int* n, const std::int32_t* data) {
  Write(*handle, data, SizeOf(n, 4));
}
void wf225(const int* handle, const int* n, const std::uint32_t* data) {
  Write(*handle, data, SizeOf(n, 4));
}

void wf231(const int* handle, const int* n) {
  if (Cursor* cursor = Use(*handle)) cursor->Skip(SizeOf(n, 1));
}

void wf262(std::int32_t* data) { Read(Files().current, data, 4); }
void wf263(double* data) { Read(Files().current, data, 8); }
void wf265(const int* n, std::int32_t* data) { Read(Files().current, data, SizeOf(n, 4)); }
void wf266(const int* n, double* data) { Read(Files().current, data, SizeOf(n, 8)); }
