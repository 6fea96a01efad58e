/*
 * Finds the number of a vocabulary word by a numeric code computed from its letters, not by
 * comparing text. CLF_vocsch loads the vocabulary of the asked kind when another or none is
 * loaded, then walks the list for the first entry with the word's code. CLF_vocread builds that
 * list with the built-in words ahead of the file's, so a built-in word wins over a line of the
 * file with the same code. One list is held at a time, in a pool that is deleted as a whole.
 */
#include "qelutils/clfile/vocabulary.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/file_types.h"
#include "korv/format.h"
#include "korv/numbered_files.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "korv/unicode.h"
#include "qelutils/clfile/file_routines.h"
#include "text_lines.h"

namespace {

constexpr int kWordChars = 6;
constexpr int kPoolKb = 32;

struct KindFiles {
  const char* file;
  const char* variable;
};

// OpenVocabulary indexes this table with the kind, so the rows must stay in the order of the kind
// numbers.
constexpr KindFiles kKinds[] = {
    {"apt.voc", "RIZED_APT_VOC"}, {"bcl.voc", "RIZED_BCL_VOC"}, {"iso.voc", "RIZED_ISO_VOC"}};

struct BuiltIn {
  const char* word;
  int number;
};

constexpr BuiltIn kBuiltIns[] = {
    {"CALL", 2501},   {"CIRCLE", 4003}, {"COPY", 2505},   {"FINI", 2002},  {"FROM", 2001},
    {"GODLTA", 4002}, {"GOTO", 4001},   {"INDEX", 2504},  {"MACRO", 2502}, {"MSYS", 1900},
    {"PAINT", 3000},  {"SYN", 2506},    {"TERMAC", 2503}, {"ARROW", 3005}, {"BLUE", 3009},
    {"COLOR", 3006},  {"CYAN", 3007},   {"FEED", 3001},   {"GREEN", 3008}, {"LINNO", 3002},
    {"MAGENT", 3011}, {"PATH", 3014},   {"PATTRN", 3016}, {"PRINT", 3004}, {"RED", 3010},
    {"SIL", 3015},    {"SPEED", 3003},  {"TRANSL", 29},   {"VIEW", 1901},  {"WHITE", 3013},
    {"XYROT", 34},    {"YELLOW", 3012},
};

constexpr int kNoKind = -1;

// The entries live in the pool, so head is valid only as long as the pool is. Load sets kind last,
// and a failed read leaves it at kNoKind.
struct Loaded {
  int kind = kNoKind;
  CLF_voc_entry_s* head = nullptr;
  CMEM_pool_s* pool = nullptr;
  int message_unit = -1;
};

Loaded& TheLoaded() {
  static auto* loaded = new Loaded;
  return *loaded;
}

// Adds |c - 63| raised to the character's position, counted from 1: "RED" gives 19 + 36 + 125 =
// 180. Codes are not unique, as "E" and "AA" both give 6, so the order of the list decides between
// such words. Words over six bytes, and sums above INT_MAX, give -1.
int Code(std::string_view word) {
  if (word.size() > kWordChars) return -1;
  double sum = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int c = static_cast<signed char>(word[i]);
    sum += std::pow(std::abs(c - 63), static_cast<double>(i + 1));
    if (sum > INT_MAX) return -1;
    sum = std::trunc(sum);
  }
  return static_cast<int>(sum);
}

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 33 && byte <= 127;
}

// The next run of word bytes after any white space.
std::string_view TakeRun(std::string_view& line) {
  while (!line.empty() && Zanth::Unicode::IsAsciiSpace(line.front())) line.remove_prefix(1);
  std::size_t length = 0;
  while (length < line.size() && IsWordByte(line[length])) ++length;
  const std::string_view run = line.substr(0, length);
  line.remove_prefix(length);
  return run;
}

class ListBuilder {
 public:
  ListBuilder(CMEM_pool_s* pool, CLF_voc_entry_s** head) : m_pool(pool), m_link(head) {
    *head = nullptr;
  }

  void Add(int code, int number) {
    auto* entry = static_cast<CLF_voc_entry_s*>(
        CMEM_private_alloc_in_pool(m_pool, 1, sizeof(CLF_voc_entry_s), __LINE__, __FILE__));
    *entry = {code, number, nullptr};
    *m_link = entry;
    // The link moves to the new entry's own next field, so entries keep their order and adding
    // needs no walk.
    m_link = &entry->next;
  }

 private:
  CMEM_pool_s* m_pool;
  CLF_voc_entry_s** m_link;
};

int OpenFile(std::string_view name, int access) {
  const FSPEC specification(name);
  int channel = -1;
  if (specification.length > 0) fm1010(&specification, access, CFI_TYPE_SPECIFICATION, &channel);
  return specification.length > 0 ? channel : -1;
}

// The vocabulary file of the kind, and its name; a negative channel when there is none.
std::pair<int, std::string> OpenVocabulary(int kind) {
  const KindFiles& files = kKinds[kind];
  // The bare file name is tried first, then the variable's value, then the place that pp02 finds;
  // the first that opens is used.
  if (const int channel = OpenFile(files.file, CFI_ACCESS_READ); channel >= 0) {
    return {channel, files.file};
  }
  if (const char* value = ENV_translate_variable(files.variable); value && *value) {
    const std::string name(std::string_view(value).substr(0, Zanth::TextLines::kFileSpecChars));
    if (const int channel = OpenFile(name, CFI_ACCESS_READ); channel >= 0) return {channel, name};
  }
  const FSPEC specification(files.file);
  FSPEC translated;
  int status = -1;
  pp02(&specification, &translated, &status);
  if (status == kPostFileFound) {
    const std::string name(translated.View());
    if (const int channel = OpenFile(name, CFI_ACCESS_READ); channel >= 0) return {channel, name};
  }
  return {-1, {}};
}

void Close(int channel) {
  int status = 0;
  if (channel >= 0) fm1400(&channel, CFI_CLOSE_KEEP, &status);
}

void Unload(Loaded& loaded) {
  if (loaded.pool) CMEM_private_delete_pool(loaded.pool, __LINE__, __FILE__);
  loaded = Loaded{kNoKind, nullptr, nullptr, loaded.message_unit};
}

bool Load(int kind) {
  const auto [channel, name] = OpenVocabulary(kind);
  if (channel < 0) {
    std::fputs("*** voc file not found ***\n", stdout);
    return false;
  }
  if (Zanth::Error::IsChecking()) {
    std::fputs(Zanth::Format("*** voc file used: %s\n", name).c_str(), stdout);
  }
  Loaded& loaded = TheLoaded();
  // The old list goes only now that a new file is open; when none is found, the loaded kind stays
  // usable.
  Unload(loaded);
  loaded.pool = CMEM_create_multi_threading_enabled_pool(kPoolKb, "CLF_vocsch");
  // Without a terminal there is no message file, and the message goes nowhere.
  loaded.message_unit = OpenFile(Zanth::Files::TerminalName(), CFI_ACCESS_APPEND);
  int reading = channel;
  const int answer = CLF_vocread(&reading, loaded.pool, &loaded.head, &loaded.message_unit);
  Close(channel);
  Close(loaded.message_unit);
  loaded.message_unit = -1;
  if (answer != 0) {
    // Drops the entries read before the failure, so the next search loads again instead of using
    // half a list.
    Unload(loaded);
    return false;
  }
  loaded.kind = kind;
  return true;
}

// The letters of the word's first characters, upper-cased.
std::string LookupText(const int* word) {
  const auto* bytes = reinterpret_cast<const char*>(word);
  std::string text;
  // Six bytes are looked at, not six letters: "goto/1" gives "GOTO", and "MAGENTA" is cut to
  // "MAGENT".
  for (int i = 0; i < kWordChars && bytes[i] != '\0'; ++i) {
    const char c = bytes[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) text += STR_ascii_toupper(c);
  }
  return text;
}

}  // namespace

int CLF_voc_word_code(const char* word) { return Code(word ? word : ""); }

int CLF_vocread(int* channel, CMEM_pool_s* pool, CLF_voc_entry_s** head, int* message_unit) {
  ListBuilder list(pool, head);
  for (const BuiltIn& entry : kBuiltIns) list.Add(Code(entry.word), entry.number);
  int answer = 0;
  for (;;) {
    std::string kept;
    answer = Zanth::TextLines::Read(*channel, kept);
    if (answer < 0) break;
    std::string_view rest(kept);
    const std::string_view word = TakeRun(rest);
    const std::string_view number = TakeRun(rest);
    // A blank line adds an entry too, with code 0 for its empty word.
    list.Add(Code(word), TEXT_atoi(number));
  }
  if (answer == FM_END_OF_FILE) return 0;
  const std::string_view message = "*** voc file read error/ not found ***";
  int status = 0;
  if (*message_unit >= 0) {
    fm1210(message_unit, static_cast<int>(message.size()), message.data(), &status);
  }
  return -1;
}

int CLF_vocsch(int* kind, const int* word) {
  if (*kind < CLF_VOC_APT || *kind > CLF_VOC_ISO) return -1;
  if (TheLoaded().kind != *kind && !Load(*kind)) return -1;
  // Six capitals add up to at most 402321276, so a lookup never has code -1 and cannot meet the
  // entries of overlong words.
  const int code = Code(LookupText(word));
  for (const CLF_voc_entry_s* entry = TheLoaded().head; entry; entry = entry->next) {
    if (entry->code == code) return entry->number;
  }
  return -1;
}
