#include "korv/directory_files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "korv/clock.h"
#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/file_system.h"
#include "korv/unicode.h"
#include "os/file_system.h"

namespace {

constexpr int kMostKeys = 32;
constexpr std::string_view kPartExtension = ".prt";

struct SortFile {
  int keys = 0;
  std::vector<std::vector<std::string>> records;
};

std::map<int, SortFile>& SortFiles() {
  static std::map<int, SortFile> files;
  return files;
}

SortFile* Find(int handle) {
  const auto found = SortFiles().find(handle);
  return found == SortFiles().end() ? nullptr : &found->second;
}

void Compact(long long seconds, int* clock) {
  const date_s local = CLOCK_gmt_to_local(CLOCK_time64_to_date(seconds));
  CLOCK_date_to_qel_comp(local, &clock[0], &clock[1]);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - end.size(),
                    [](char a, char b) { return Zanth::Unicode::AsciiToLower(a) == b; });
}

}  // namespace

void fm1060(const char* directory, int* channel, int* status) {
  *status = CFI_fold_code(CFI_open_directory(directory, channel));
}

void fm1920(int* columns) {
  *columns = 0;
  for (const int column :
       {FM_COLUMN_FORMAT, FM_COLUMN_OWNER, FM_COLUMN_LENGTH, FM_COLUMN_CREATED_DATE,
        FM_COLUMN_CREATED_TIME, FM_COLUMN_MODIFIED_DATE, FM_COLUMN_MODIFIED_TIME,
        FM_COLUMN_ACCESSED_DATE, FM_COLUMN_ACCESSED_TIME}) {
    *columns |= 1 << column;
  }
}

int PFEDIT_get_part_file_header(const char* path, PFEDIT_header_s* header) {
  *header = {};
  if (!EndsWithIgnoringCase(path, kPartExtension)) return CFI_ERROR_BAD_NAME;
  Zanth::Os::FileFacts facts;
  if (const int code = Zanth::Os::FactsOf(path, facts)) return code;
  std::memcpy(header->format, "PART", 4);
  const std::size_t n = std::min(facts.owner.size(), sizeof header->owner - 1);
  std::memcpy(header->owner, facts.owner.data(), n);
  header->length = facts.length;
  Compact(facts.created, header->created);
  Compact(facts.modified, header->modified);
  Compact(facts.accessed, header->accessed);
  return 0;
}

void fm1872(const char* path, int* status) {
  Zanth::Os::FileFacts facts;
  const int code = CFI_is_file(path) ? Zanth::Os::FactsOf(path, facts) : CFI_ERROR_NO_FILE;
  *status = code != 0 ? CFI_fold_code(code) : (facts.write_protected ? 0 : 1);
}

void fm2000(const char* /*name*/, const int* keys, int* handle, int* status) {
  static int last = 0;
  *status = -1;
  if (*keys < 1 || *keys > kMostKeys) return;
  *handle = ++last;
  SortFiles()[*handle].keys = *keys;
  *status = 0;
}

void fm2020(const int* handle, const char* const* keys, int* status) {
  SortFile* file = Find(*handle);
  *status = file ? 0 : -1;
  if (!file) return;
  file->records.emplace_back(keys, keys + file->keys);
}

void fm2040(const int* handle, const int* key, int* status) {
  SortFile* file = Find(*handle);
  *status = file && *key >= 1 && *key <= file->keys ? 0 : -1;
  if (*status != 0) return;
  const int by = *key - 1;
  std::stable_sort(file->records.begin(), file->records.end(), [by](const auto& a, const auto& b) {
    return a[by] != b[by] ? a[by] < b[by] : a[0] < b[0];
  });
}

void fm2010(const int* handle, const int* n, const char** keys, int* status) {
  SortFile* file = Find(*handle);
  *status = -1;
  if (!file || *n < 1 || *n > static_cast<int>(file->records.size())) return;
  const auto& record = file->records[*n - 1];
  for (int i = 0; i < file->keys; ++i) keys[i] = record[i].c_str();
  *status = 0;
}

void fm2090(const int* handle) { SortFiles().erase(*handle); }
