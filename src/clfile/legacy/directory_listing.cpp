#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "korv/counted_string.h"
#include "korv/directory_files.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/legacy_text.h"
#include "qelmath/acom.h"
#include "qelutils/app/abort.h"
#include "qelutils/clfile/file_routines.h"
#include "qelutils/core/qelerr.h"
#include "qelutils/vaziver/listing_device.h"

FmgcomBlock fmgcom;

namespace {

constexpr int kOptionalColumns = 12;
constexpr int kKeys = 13;
constexpr int kLineWidth = 200;
constexpr int kLongName = 23;
constexpr int kListingFailed = 2;
constexpr long long kSecondsPerDay = 86'400;

// The keys of a file in the sort file.
enum Key : int {
  kName,
  kFormat,
  kOwner,
  kClass,
  kLength,  ///< Zero-padded, so that texts sort as numbers.
  kCreated,
  kModified,
  kAccessed,
  kStatus,
  kMachine,
  kCreatedClock,  ///< "day second", as written.
  kModifiedClock,
  kAccessedClock,
  kDescription,
};

bool Wanted(int columns, int column) { return (columns >> column & 1) != 0; }

std::string Padded(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%020lld", value);
  return text;
}

long long Seconds(const int* clock) {
  return static_cast<long long>(clock[0]) * kSecondsPerDay + clock[1];
}

std::string ClockText(const int* clock) {
  return std::to_string(clock[0]) + " " + std::to_string(clock[1]);
}

void ParseClock(const std::string& text, int* clock) {
  std::sscanf(text.c_str(), "%d %d", &clock[0], &clock[1]);
}

// Whether the file passes the filters of `fmgcom`.
bool Passes(const char* path, const PFEDIT_header_s& header) {
  const int filters = fmgcom.filters;
  if (Wanted(filters, kFilterDate)) {
    const int* date = fmgcom.date_choice == 1   ? header.created
                      : fmgcom.date_choice == 2 ? header.modified
                      : fmgcom.date_choice == 3 ? header.accessed
                                                : nullptr;
    if (!Zanth::Error::Assert(date != nullptr, "Invalid value for date_index")) return false;
    const long long chosen = Seconds(date), reference = Seconds(fmgcom.reference_date);
    if (Wanted(filters, kFilterDateAfter) ? chosen <= reference : chosen >= reference) return false;
  }
  if (Wanted(filters, kFilterOwner)) {
    const std::string owner(header.owner);
    const int length = std::clamp(fmgcom.owner_length, 0, static_cast<int>(sizeof fmgcom.owner));
    if (std::string(fmgcom.owner, length) != owner) return false;
  }
  // A part file's header keeps no second name and no value: they equal only an empty name and 0.
  if (Wanted(filters, kFilterSecondName) && fmgcom.second_length != 0) return false;
  if (Wanted(filters, kFilterValue) && fmgcom.value != 0) return false;
  if (Wanted(filters, kFilterStatus)) {
    // The header keeps no protection: the file system is asked.
    int unprotected = 1;
    if (fmgcom.status == kPartFileWriteProtected) fm1872(path, &unprotected);
    if (fmgcom.status == kPartFileWriteProtected ? unprotected != 0
                                                 : fmgcom.status != header.status)
      return false;
  }
  if (Wanted(filters, kFilterFormat)) {
    std::int32_t format = 0;
    std::memcpy(&format, header.format, 4);
    const auto end = std::find(std::begin(fmgcom.formats), std::end(fmgcom.formats), 0);
    if (std::find(std::begin(fmgcom.formats), end, format) == end) return false;
  }
  return true;
}

int List(const char* line, int length) {
  int status = 0;
  g512(reinterpret_cast<const int*>(line), &length, &status);
  return status;
}

// One line of the listing from an xledit format, continued by "%Z" formats.
class Line {
 public:
  template <class... Args>
  Line& Add(const char* format, const Args*... arguments) {
    xledit(m_text, format, &kLineWidth, &m_position, arguments...);
    return *this;
  }
  void Write() const { List(m_text, m_position); }

 private:
  char m_text[kLineWidth];
  int m_position = 0;
};

void Headings(const std::string& directory, int columns) {
  const int* now = nullptr;
  Line().Add("Directory Listing %50X%Y ", now).Write();
  const Zanth::CountedString<CFI_MAX_PATH_BYTES + 1> name = [&] {
    Zanth::CountedString<CFI_MAX_PATH_BYTES + 1> text;
    text.Assign(directory);
    return text;
  }();
  Line().Add("Directory = %C", &name).Write();
  static constexpr const char* kHeadings[kOptionalColumns] = {
      "%ZFormat ",   "%ZOwner      ", "%ZPclass     ", "%Z  Length ", "%ZStatus ",   "%Z Crdate  ",
      "%Z Crtime  ", "%Z Lmdate  ",   "%Z Lmtime  ",   "%Z Ladate  ", "%Z Latime  ", "%Z Mach"};
  Line heading;
  heading.Add("Filename%26X");
  for (int column = 0; column < kOptionalColumns; ++column) {
    if (Wanted(columns, column)) heading.Add(kHeadings[column]);
  }
  heading.Write();
  if (Wanted(columns, FM_COLUMN_DESCRIPTION)) Line().Add("%5XDescription").Write();
}

void FileLine(const char* const* keys, int columns) {
  Line line;
  line.Add("%c", keys[kName]);
  if (std::strlen(keys[kName]) >= kLongName) {
    line.Write();
    line = Line();
  }
  line.Add("%Z%25X");
  const auto counted = [](const char* text) {
    Zanth::CountedString<64> value;
    value.Assign(text);
    return value;
  };
  for (int column = 0; column < kOptionalColumns; ++column) {
    if (!Wanted(columns, column)) continue;
    switch (column) {
      case FM_COLUMN_FORMAT:
        line.Add("%Z %4.4A  ", keys[kFormat]);
        break;
      case FM_COLUMN_MACHINE: {
        char machine[4] = {' ', ' ', ' ', ' '};
        std::memcpy(machine, keys[kMachine], std::min<std::size_t>(std::strlen(keys[kMachine]), 4));
        line.Add("%Z %4.4A  ", machine);
        break;
      }
      case FM_COLUMN_OWNER:
      case FM_COLUMN_CLASS: {
        const auto value = counted(keys[column == FM_COLUMN_OWNER ? kOwner : kClass]);
        line.Add("%Z %10.16C", &value);
        break;
      }
      case FM_COLUMN_LENGTH: {
        const int length = static_cast<int>(std::min(std::stoll(keys[kLength]), 2147483647LL));
        line.Add("%Z %-8I", &length);
        break;
      }
      case FM_COLUMN_STATUS: {
        const int status = std::stoi(keys[kStatus]);
        if (status == 2) {
          line.Add("%Z %-6I", &status);
        } else {
          line.Add("%Z       ");
        }
        break;
      }
      default: {
        const int which = (column - FM_COLUMN_CREATED_DATE) / 2;
        int clock[2] = {};
        ParseClock(keys[kCreatedClock + which], clock);
        line.Add((column - FM_COLUMN_CREATED_DATE) % 2 == 0 ? "%Z %Y" : "%Z %T", clock);
      }
    }
  }
  line.Write();
  if (Wanted(columns, FM_COLUMN_DESCRIPTION)) {
    Zanth::CountedString<64> description;
    description.Assign(keys[kDescription]);
    Line().Add("%5X%C", &description).Write();
  }
}

}  // namespace

void l1110a(const FSPEC* directory, int* count) {
  *count = 0;
  int supplied = 0;
  fm1920(&supplied);
  const int optional = fmgcom.columns & supplied & ((1 << kOptionalColumns) - 1);
  const int columns = optional | (fmgcom.columns & (1 << FM_COLUMN_DESCRIPTION));
  const int keys = Wanted(columns, FM_COLUMN_DESCRIPTION) ? kKeys + 1 : kKeys;
  int sort = 0, status = 0;
  fm2000("Fmaint", &keys, &sort, &status);
  const std::string path(directory->View());
  int channel = 0;
  int code = 0;
  fm1060(path.c_str(), &channel, &code);
  if (code == 0) {
    Zanth::UString entry;
    while (!ABORT_ask_flag_status() && CFI_read_next_directory_entry(channel, &entry) == 0) {
      PFEDIT_header_s header;
      if (PFEDIT_get_part_file_header(entry.c_str(), &header) != 0 ||
          !Passes(entry.c_str(), header))
        continue;
      Zanth::UString leaf;
      CFI_ask_os_leaf(entry.c_str(), &leaf);
      const std::string record[kKeys + 1] = {leaf.str(),
                                             std::string(header.format, 4),
                                             header.owner,
                                             "",
                                             Padded(header.length),
                                             Padded(Seconds(header.created)),
                                             Padded(Seconds(header.modified)),
                                             Padded(Seconds(header.accessed)),
                                             std::to_string(header.status),
                                             "",
                                             ClockText(header.created),
                                             ClockText(header.modified),
                                             ClockText(header.accessed),
                                             ""};
      const char* texts[kKeys + 1];
      for (int i = 0; i < keys; ++i) texts[i] = record[i].c_str();
      fm2020(&sort, texts, &status);
      ++*count;
    }
    CFI_close_file(&channel, CFI_CLOSE_KEEP);
  }
  if (code == 0 && *count > 0) {
    static constexpr int kSortKeys[] = {1, kLength + 1, kCreated + 1, kModified + 1};
    const int key = kSortKeys[std::clamp(fmgcom.sort, 1, 4) - 1];
    fm2040(&sort, &key, &status);
    Headings(path, columns);
    const char* record[kKeys + 1];
    for (int n = 1; n <= *count; ++n) {
      fm2010(&sort, &n, record, &status);
      if (status == 0) FileLine(record, columns);
    }
  }
  fm2090(&sort);
  if (code != 0) {
    static constexpr Zanth::CountedString kCannotList("Cannot List Directory");
    qelerr(&kCannotList, &code);
    *count = code;
  }
}

void l9300(const std::int32_t* settings) {
  std::copy(settings, settings + 8, fmgcom.formats);
  fmgcom.filters = 1 << kFilterFormat;
  fmgcom.sort = 1;
  fmgcom.columns = acom[Zanth::Acom::kDirectoryColumns];
  int status = 0;
  g510(&status);
  if (status >= kListingFailed) {
    static constexpr Zanth::CountedString kCannotOpen("Cannot Open Listing Device");
    const int code = QELERR_MESSAGE_ONLY;
    qelerr(&kCannotOpen, &code);
    return;
  }
  const FSPEC here(".");
  int count = 0;
  l1110a(&here, &count);
  g511();
}
