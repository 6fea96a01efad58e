#include <cstring>
#include <map>
#include <optional>

#include "korv/record_files.h"
#include "records/stream.h"

namespace {

using Zanth::Records::Bytes;
using Zanth::Records::Cursor;
using Zanth::Records::SizeOf;

// An address is a block, counted from 1 so that it is never 0, and a byte offset in the block.
constexpr std::int64_t kBlockBytes = 4096;

struct OpenUnit {
  Cursor cursor;
  bool failed = false;
};

std::map<int, std::shared_ptr<Bytes>>& Contents() {
  static auto* contents = new std::map<int, std::shared_ptr<Bytes>>;
  return *contents;
}

std::map<int, OpenUnit>& Units() {
  static auto* units = new std::map<int, OpenUnit>;
  return *units;
}

OpenUnit* Find(const int* unit) {
  const auto found = Units().find(*unit);
  return found == Units().end() ? nullptr : &found->second;
}

void Read(const int* unit, void* data, std::size_t size) {
  if (OpenUnit* open = Find(unit)) {
    open->cursor.Read(data, size);
  } else {
    std::memset(data, 0, size);
  }
}

void Write(const int* unit, const void* data, std::size_t size) {
  if (OpenUnit* open = Find(unit); open && !open->cursor.Write(data, size)) open->failed = true;
}

void Skip(const int* unit, std::size_t size) {
  if (OpenUnit* open = Find(unit); open && !open->cursor.Skip(size)) open->failed = true;
}

}  // namespace

void fm01(const int* unit, const int* file_id, const int* mode, int* status) {
  fm01v(*unit, *file_id, *mode, status);
}

void fm01v(int unit, int file_id, int mode, int* status) {
  if (unit < 1 || file_id < 1 || (mode != kRecordFileCreate && mode != kRecordFileOpen)) {
    *status = kRecordFileBadArgument;
    return;
  }
  std::shared_ptr<Bytes>& content = Contents()[file_id];
  if (!content) content = std::make_shared<Bytes>();
  if (mode == kRecordFileCreate) content->clear();
  Units().insert_or_assign(unit, OpenUnit{Cursor(content)});
  *status = 0;
}

void fm02(const int* unit, int* status) {
  const auto found = Units().find(*unit);
  *status = found != Units().end() && found->second.failed ? kRecordFileNotWritten : 0;
  if (found != Units().end()) Units().erase(found);
}

void fm04(const int* unit, int address[kRecordAddressWords]) {
  const OpenUnit* open = Find(unit);
  const std::int64_t position = open ? open->cursor.Position() : -1;
  if (position < 0) {
    address[0] = address[1] = 0;
    return;
  }
  address[0] = static_cast<int>(position / kBlockBytes + 1);
  address[1] = static_cast<int>(position % kBlockBytes);
}

void fm05(const int* unit, const int address[kRecordAddressWords]) {
  OpenUnit* open = Find(unit);
  if (open == nullptr) return;
  const bool valid = address[0] >= 1 && address[1] >= 0 && address[1] < kBlockBytes;
  open->cursor.Seek(valid ? (address[0] - std::int64_t{1}) * kBlockBytes + address[1] : -1);
}

void FM_go_to_record_file_end(const int* unit) {
  if (OpenUnit* open = Find(unit)) open->cursor.SeekEnd();
}

void fm10(const int* unit, const int* n, char* data) { Read(unit, data, SizeOf(n, 1)); }
void fm11(const int* unit, const int* n, std::int32_t* data) { Read(unit, data, SizeOf(n, 4)); }
void fm12(const int* unit, const int* n, double* data) { Read(unit, data, SizeOf(n, 8)); }

void fm20(const int* unit, const int* n, const char* data) { Write(unit, data, SizeOf(n, 1)); }
void fm21(const int* unit, const int* n, const std::int32_t* data) {
  Write(unit, data, SizeOf(n, 4));
}
void fm22(const int* unit, const int* n, const double* data) { Write(unit, data, SizeOf(n, 8)); }

void fm30(const int* unit, const int* n) { Skip(unit, SizeOf(n, 1)); }
void fm31(const int* unit, const int* n) { Skip(unit, SizeOf(n, 4)); }
void fm32(const int* unit, const int* n) { Skip(unit, SizeOf(n, 8)); }

void FM_set_record_file_limit(std::int64_t bytes) { Zanth::Records::Limit() = bytes; }
