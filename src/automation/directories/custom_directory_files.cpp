/*
 * Builds a list of existing directories from a text file, following includes into the same list.
 * Each line is cut into chunks, and a chunk is either a comment, an include that calls the reader
 * again, or a directory text that is expanded, split at its delimiters and added. A depth counter
 * shared by the nested calls bounds the includes, so each normal return has to count down what it
 * counted up.
 */
#include "directories/custom_directory_files.h"
#include "directories/tracing.h"

#include <string_view>

#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "korv/text.h"
#include "korv/unicode.h"

namespace Zanth::Automation {

namespace {

constexpr const char* kSourceName = "qelopen_utils";

// A longer physical line is read as several lines of at most this many characters.
constexpr std::size_t kLineCharacters = 768;
// The top file and at most nine nested levels.
constexpr int kMaxDepth = 10;
constexpr std::string_view kIncludeDirective = "#include";

// Nesting level of the files being read: 1 in the top file, 10 in the deepest one allowed.
int g_depth = 0;

// The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative there and
// pass for a control character, which would cut a path short.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

[[noreturn]] void Raise(int code, const char* format, const auto&... args) {
  // An error leaves all nested reads at once, so none of them counts down; without the reset the
  // next top file would start too deep.
  g_depth = 0;
  ERROR_raise(kSourceName, __LINE__, code, format, args...);
}

// Splits a physical line into chunks of at most kLineCharacters characters.
std::vector<std::string_view> Chunks(std::string_view line) {
  std::vector<std::string_view> chunks;
  // 1600 characters give chunks of 768, 768 and 64. An empty line still yields one empty chunk,
  // because the body runs before the test, and so it is counted.
  do {
    std::string_view rest = line;
    for (std::size_t count = 0; count < kLineCharacters && !rest.empty(); ++count) {
      Unicode::TakeFirst(rest);
    }
    chunks.push_back(line.substr(0, line.size() - rest.size()));
    line = rest;
  } while (!line.empty());
  return chunks;
}

bool Holds(const std::vector<UString>& list, const UString& directory) {
  for (const UString& entry : list) {
    if (STR_compare_i(entry.c_str(), directory.c_str()) == 0) return true;
  }
  return false;
}

void AddDirectories(const UString& expansion, std::vector<UString>& list) {
  for (const UString& part : CFI_ask_tokens_in_path(expansion.c_str())) {
    const UString directory = CFI_system_path(CFI_normalize_path(part.view()));
    const int exists = CFI_ask_directory_exist(directory.c_str());
    if (TracingDirectories()) {
      ERROR_lprintf("QELOPEN_UTILS:: Directory :%s: return code %d\n", directory.c_str(), exists);
    }
    if (exists != 0 || Holds(list, directory)) continue;
    if (TracingDirectories())
      ERROR_lprintf("QELOPEN_UTILS:: Adding directory :%s: to list\n", directory.c_str());
    list.push_back(directory);
  }
}

void ReadInclude(std::string_view rest, int line, const char* file, std::vector<UString>& list,
                 std::vector<DirectorySource>* records) {
  while (!rest.empty() && Unicode::IsAsciiSpace(rest.front())) rest.remove_prefix(1);
  std::size_t end = 0;
  while (end < rest.size() && !Unicode::IsAsciiSpace(rest[end])) ++end;
  // The name is cut at the first white space before it is expanded, so a variable's value may hold
  // blanks but the text in the file may not.
  const std::string name(rest.substr(0, end));
  const std::optional<UString> expanded = ENV_expand_name(name.c_str());
  if (!expanded) {
    Raise(kIncludeFailed,
          "The #include on line %d of file %s could not be expanded\n %s expanded to NULL\n", line,
          file, name.c_str());
  }
  const UString include = CFI_system_path(CFI_normalize_path(expanded->view()));
  if (CFI_ask_file_exist(include.c_str()) != 0) {
    // A missing file is only logged and reading goes on, while a file that exists but cannot be
    // opened raises below.
    ERROR_lprintf("QELOPEN:: Include file %s not found\n", include.c_str());
    return;
  }
  if (ReadCustomDirectoryFile(include.c_str(), list, records) == kCannotOpen) {
    Raise(kIncludeFailed, "The include file %s included in file %s does not exist\n",
          include.c_str(), file);
  }
}

void ReadDirectoryLine(std::string_view text, int line, const char* file,
                       std::vector<UString>& list, std::vector<DirectorySource>* records,
                       std::string_view raw) {
  std::size_t end = 0;
  while (end < text.size() && !IsControl(text[end])) ++end;
  // Text from the first control character on is dropped, such as a trailing carriage return or a
  // tab; blanks stay part of the path.
  const std::string entry(text.substr(0, end));
  const std::optional<UString> expansion = ENV_expand_name(entry.c_str());
  if (!expansion) {
    Raise(kExpansionFailed, "Line %d of file %s did not expand correctly\n %s expanded to NULL\n",
          line, file, entry.c_str());
  }
  if (TracingDirectories()) {
    ERROR_lprintf("QELOPEN_UTILS:: Directory is :%s:\n", expansion->c_str());
    if (records != nullptr) records->push_back({file, UString(std::string(raw)), *expansion});
    ERROR_lprintf("QELOPEN_UTILS:: Directory is :%s: after delimeter substitution\n",
                  CFI_system_path(CFI_normalize_path(expansion->view())).c_str());
  }
  if (!expansion->empty()) AddDirectories(*expansion, list);
}

}  // namespace

int ReadCustomDirectoryFile(const char* file, std::vector<UString>& list,
                            std::vector<DirectorySource>* records) {
  // Loops are found by depth alone: a file that includes itself raises on the eleventh level, and
  // so does a chain of eleven different files.
  if (++g_depth > kMaxDepth) {
    Raise(kRecursiveInclude, "A recursive #include was found in the custom directory file %s \n",
          file);
  }
  int channel = 0;
  if (CFI_open_file(file, CFI_ACCESS_READ, CFI_TYPE_UNKNOWN, CFI_FORMAT_TEXT, &channel) != 0) {
    --g_depth;
    return kCannotOpen;
  }
  const ScopeExit close([&] { CFI_close_file(&channel, CFI_CLOSE_KEEP); });
  if (TracingDirectories()) ERROR_lprintf("QELOPEN_UTILS:: Reading in :%s:\n", file);
  int line = 0;
  for (UString physical; CFI_read_line(channel, physical) == 0;) {
    for (const std::string_view chunk : Chunks(physical.view())) {
      // Counts chunks, not physical lines: after a first line of 1600 characters, the next line is
      // number 4 in the messages.
      ++line;
      if (TracingDirectories())
        ERROR_lprintf("QELOPEN_UTILS:: Read in :%s:\n", std::string(chunk).c_str());
      std::string_view text = chunk;
      while (!text.empty() && Unicode::IsAsciiSpace(text.front())) text.remove_prefix(1);
      if (text.starts_with('#')) {
        if (text.starts_with(kIncludeDirective)) {
          ReadInclude(text.substr(kIncludeDirective.size()), line, file, list, records);
        }
        continue;
      }
      ReadDirectoryLine(text, line, file, list, records, chunk);
    }
  }
  if (TracingDirectories()) ERROR_lprintf("QELOPEN_UTILS:: Returning %zd on list\n", list.size());
  --g_depth;
  return 0;
}

}  // namespace Zanth::Automation
