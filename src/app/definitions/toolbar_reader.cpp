// The reader of toolbar files: one level per container, each driven by the keyword table.
#include <cstring>
#include <exception>
#include <string>

#include "definitions/toolbar_reading.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/format.h"
#include "korv/l10n.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "korv/unicode.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "tbr_utils";

namespace Zanth::Toolbars {
namespace {

constexpr std::size_t kKeywordChars = 264;
// Limits one "Expecting ..." or "or ..." piece of the unexpected-keyword message, while the next
// constant limits the message as a whole.
constexpr std::size_t kPieceBytes = 60;
constexpr std::size_t kMessageBytes = 794;
// A line break is added only up to this length, so that some room remains for the piece behind it:
// 791 bytes and the break make 792, which leaves 2 of the 794.
constexpr std::size_t kRoomForNewline = 791;
constexpr std::size_t kSyntaxLineBytes = 400;

// The comment mark is a delimiter too, so a token ends at it even without white space in between.
constexpr const char* kTokenDelimiters = " \t\v!\n";

// What may stand before a comment mark on a line that is skipped: white space but for line feed
// and vertical tab.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f'; }

const char* NameOr(const char* name, const char* fallback = "Unknown") {
  return name != nullptr ? name : fallback;
}

// Lines.

enum class Line { Content, End, Failed };

// Works in place: the end is cut by writing a terminator, and the answer points into the given
// buffer. It must not be freed on its own; the buffer stays the allocation.
char* Trim(char* text) {
  while (Unicode::IsAsciiSpace(*text)) ++text;
  // For text of nothing but white space the loop above has stopped at the terminator, so `end`
  // equals `text` and no byte before the start is looked at.
  char* end = text + std::strlen(text);
  while (end > text && Unicode::IsAsciiSpace(end[-1])) --end;
  *end = '\0';
  return text;
}

// True for an empty line, a line of blanks and a line whose first other character is the comment
// mark.
bool IsSkipped(const char* line) {
  while (IsBlank(*line)) ++line;
  return *line == '\0' || *line == '!';
}

/// Reads up to the next content line and takes its keyword. A failed read is not an end of file:
/// it fails the whole read with its code.
Line TBR__read_line(Read& read) {
  TBR__line_reader_t& reader = read.reader;
  // The keyword and the rest point into the line, so all three are cleared together. Whatever must
  // outlive the next read has to be copied first.
  SM_free(reader.line);
  reader.line = reader.keyword = reader.rest = nullptr;
  // The end is remembered for the whole read: once a nested level has met it, the enclosing levels
  // get `Line::End` at once, without another read from the handle.
  while (!read.atEnd) {
    const int code = CFI_read_line(*read.handle, &reader.line);
    if (code == CFI_ERROR_END_OF_FILE) break;
    if (code != 0) {
      read.readError = code;
      return Line::Failed;
    }
    // Skipped lines count too, so the number in a syntax error is the line's position in the file.
    ++reader.line_count;
    if (IsSkipped(reader.line)) {
      // The pointer is cleared along with the release, since the next read may fail and the line
      // would otherwise be freed a second time by the next call or at the end of the read.
      SM_free(std::exchange(reader.line, nullptr));
      continue;
    }
    reader.rest = reader.line;
    // Reached by a line such as a vertical tab followed by "!": `IsSkipped` does not pass over the
    // tab, but the tokenizer does and then finds only a comment. The error code set by the dialog
    // makes `TBR__check_toolbar` reject the level, although the answer here is `End`.
    if (!TBR__get_token(&reader, &reader.keyword)) {
      ShowSyntaxError(reader, reader.file_name, "Unexpected Error. No token found");
      return Line::End;
    }
    reader.rest = reader.rest != nullptr ? Trim(reader.rest) : nullptr;
    // A keyword without arguments has a null rest, not an empty one.
    if (reader.rest != nullptr && *reader.rest == '\0') reader.rest = nullptr;
    return Line::Content;
  }
  read.atEnd = true;
  return Line::End;
}

// Finds the first row of the state whose keyword is the whole word or the part of it before a
// slash. A row "NAME" takes "NAME" and "NAME/x" but not "NAMES". The comparison is case-sensitive,
// and with several matches the order of the table decides.
const TBR__keyword_row_s* FindRow(int state, const char* keyword) {
  const std::string_view word = keyword;
  for (const TBR__keyword_row_s& row : KeywordRows(state)) {
    const std::string_view candidate = row.keyword;
    if (word.starts_with(candidate) &&
        (word.size() == candidate.size() || word[candidate.size()] == '/')) {
      return &row;
    }
  }
  return nullptr;
}

// Builds one message from the keyword found and the keywords that the state allows, shows it and
// marks the read as failed. The caller chooses the file name, because `Fail` calls this after the
// toolbar that held the name is gone.
void TBR__report_unexpected_keyword(Read& read, int state, const char* file) {
  TBR__line_reader_t& reader = read.reader;
  std::string text = Format(nat110("Found an unexpected keyword \"%s\"."),
                            Cut(NameOr(reader.keyword, ""), SIZE_MAX, kKeywordChars));
  text = Cut(text, kMessageBytes);
  bool first = true;
  for (const TBR__keyword_row_s& row : KeywordRows(state)) {
    if (text.size() <= kRoomForNewline) text += '\n';
    const std::string piece = Format(nat110(first ? "%sExpecting %s" : "%sor %s"), "", row.keyword);
    // The piece is cut to its own limit and then to what the message has left: at 781 bytes only
    // 13 more fit. The `std::min` keeps the unsigned subtraction from wrapping.
    text += Cut(Cut(piece, kPieceBytes), kMessageBytes - std::min(text.size(), kMessageBytes));
    first = false;
  }
  // Keeps `Fail` from showing a second dialog for the same read.
  read.unexpectedShown = true;
  ShowSyntaxError(reader, file, text);
}

// Levels.

void DiscardItem(Level& level, TBR__item_s* item) {
  // Items are released through the caller's function table; without a table or a discard function
  // nothing is done here.
  const TBR_registered_functions_t* functions = level.read.functions;
  if (item != nullptr && functions != nullptr && functions->discard_item != nullptr) {
    functions->discard_item(item, level.toolbar);
  }
}

/// Hands the level's toolbar to the discard function that fits it and clears the slot.
void GiveUp(Level& level) {
  const TBR_registered_functions_t* functions = level.read.functions;
  // The level and the caller's slot lose the pointer together, so neither refers to a toolbar that
  // the function below may destroy.
  TBR__toolbar_s* toolbar = std::exchange(level.toolbar, nullptr);
  *level.slot = nullptr;
  // Taking the ownership flag here means that a toolbar is discarded at most once, and not at all
  // after `Complete` has handed it over.
  if (!std::exchange(level.owned, false) || functions == nullptr) return;
  if (level.isNew && functions->discard_toolbar != nullptr) functions->discard_toolbar(toolbar);
  if (!level.isNew && functions->discard_existing_toolbar != nullptr) {
    functions->discard_existing_toolbar(toolbar, 0);
  }
}

// Gives the definition type of the toolbar nested in an item of this kind. Kinds without a case
// get the plain toolbar type.
TBR__deftype_t KindForContainer(TBR__item_type_t kind) {
  switch (kind) {
    case TBR__BEGIN_CASCADE:
      return TBR__DEF_CASCADE;
    case TBR__BEGIN_DROPDOWN:
      return TBR__DEF_DROPDOWN;
    case TBR__BEGIN_GROUP:
      return TBR__DEF_GROUP;
    case TBR__BEGIN_GALLERY:
      return TBR__DEF_GALLERY;
    case TBR__CONTEXT_CASCADE:
      return TBR__DEF_CONTEXT_CASCADE;
    case TBR__CONTEXT_DROPDOWN:
      return TBR__DEF_CONTEXT_DROPDOWN;
    case TBR__CONTEXT_GROUP:
      return TBR__DEF_CONTEXT_GROUP;
    case TBR__BEGIN_RECENTLY_USED:
      return TBR__DEF_RECENTLY_USED;
    default:
      return TBR__DEF_TOOLBAR;
  }
}

TBR__deftype_t KindForFile(const char* file_name) {
  // Starts as unknown, so a file whose type is not determined falls through to the plain toolbar
  // type.
  int type = CFI_TYPE_UNKNOWN;
  CFI_get_file_type(file_name, false, &type);
  switch (type) {
    case CFI_TYPE_GROUP_TOOLBAR:
      return TBR__DEF_GROUP_FILE;
    case CFI_TYPE_TOOLBAR_275:
      return TBR__DEF_FILE_275;
    case CFI_TYPE_GALLERY_TOOLBAR:
      return TBR__DEF_GALLERY_FILE;
    case CFI_TYPE_DROPDOWN_TOOLBAR:
      return TBR__DEF_DROPDOWN_FILE;
    case CFI_TYPE_CASCADE_TOOLBAR:
      return TBR__DEF_CASCADE_FILE;
    case CFI_TYPE_TOOLBAR_288:
      return TBR__DEF_FILE_288;
    case CFI_TYPE_CONTEXT_TOOLBAR:
      return TBR__DEF_CONTEXT_FILE;
    case CFI_TYPE_CONTEXT_TOOLBAR_OPTIONAL:
      return TBR__DEF_CONTEXT_FILE_OPTIONAL;
    default:
      return TBR__DEF_TOOLBAR;
  }
}

void OpenToolbar(Level& level, const LevelArgs& args) {
  Read& read = level.read;
  // An empty slot asks for a new toolbar; a filled one is extended by this read. The difference
  // also decides later which discard function applies and whether `new_toolbar_done` is called.
  level.isNew = *args.slot == nullptr;
  level.owned = true;
  level.toolbar = level.isNew ? TBR__allocate_toolbar(read.reader.file_name) : *args.slot;
  TBR__toolbar_s* toolbar = level.toolbar;
  if (level.isNew) {
    // A nested toolbar takes its type from the item that opened it, the outermost one from the
    // file. An existing toolbar keeps the type it has.
    const TBR__deftype_t kind = level.IsContainer() ? KindForContainer(level.container->kind)
                                                    : KindForFile(read.reader.file_name);
    TBR__set_toolbar_deftype(toolbar, kind);
    if (kind == TBR__DEF_CONTEXT_FILE &&
        Error::Always(args.contextToolName != nullptr, "context_tool_name", kSourceName,
                      __LINE__)) {
      toolbar->context_tool_name = CopyInArea(args.contextToolName);
    }
    // Here the tool name may be missing: `CopyInArea` answers null for null, and the field stays
    // null.
    if (kind == TBR__DEF_CONTEXT_FILE_OPTIONAL) {
      toolbar->context_tool_name = CopyInArea(args.contextToolName);
    }
    if (!args.flagA) toolbar->flags |= TBR__TOOLBAR_NOT_FLAGGED_BY_CALLER;
  }
  // Done for existing toolbars as well, since the origins add up when several files contribute to
  // one toolbar.
  TBR__set_toolbar_origin(toolbar, read.origin);
  if (level.IsContainer()) {
    toolbar->nested = 1;
    toolbar->parent = args.parent;
    toolbar->container = args.container;
  }
}

// Ends a level without a result and passes `code` through. The pending item goes first, because it
// is not in the chain and the discard of the toolbar would not reach it.
int Fail(Level& level, int code) {
  DiscardItem(level, std::exchange(level.current, nullptr));
  // The file name goes with the toolbar.
  const std::string file = NameOr(level.toolbar->file_name, "");
  GiveUp(level);
  Read& read = level.read;
  // Containers stay silent, and the outermost level speaks for them once the toolbar is gone. The
  // keywords listed as expected are those of the state in `level.state`.
  if (!level.IsContainer() && level.failedInContainer && !read.unexpectedShown) {
    TBR__report_unexpected_keyword(read, level.state, file.c_str());
  }
  return code;
}

void Unchain(Level& level, TBR__item_s* previous, TBR__item_s* item) {
  (previous != nullptr ? previous->next : level.toolbar->first_item) = item->next;
  // When the last item goes, the tail moves back to its predecessor, or to null if the chain is
  // now empty. Otherwise the next append would write to a discarded record.
  if (level.tail == item) level.tail = previous;
  item->next = nullptr;
  --level.toolbar->item_count;
  DiscardItem(level, item);
}

// Decides which items may not stay in a finished toolbar, and logs the reason for each one.
bool IsRemoved(const Level& level, const TBR__item_s* item) {
  const TBR__toolbar_s* toolbar = level.toolbar;
  const char* name = NameOr(item->name);
  if (level.IsContainer() && toolbar->deftype == TBR__DEF_DROPDOWN) {
    // Relies on the order of the enumeration: every kind from `TBR__EDIT` to `TBR__COMPONENT` is
    // dropped from a dropdown container. The tests below are not reached for dropdown containers.
    if (item->kind < TBR__EDIT || item->kind > TBR__COMPONENT) return false;
    ERROR_lprintf("TBR<%s>::Removing unprocessed item from dropdown.\n", name);
    return true;
  }
  if (item->kind == TBR__COMBODROPDOWN && item->data.value->value == nullptr) {
    ERROR_lprintf(
        "TBR::<%s>Removing Combobox control (%s) because it is not registered by the "
        "corresponding application yet.\n",
        name, item->name);
    return true;
  }
  if (item->kind == TBR__OPTIONMENU && item->data.container->value == nullptr) {
    ERROR_lprintf(
        "TBR::<%s>Removing Optionmenu control (%s) because it is not registered by the "
        "corresponding application yet.\n",
        name, item->name);
    return true;
  }
  return false;
}

// Also true for a toolbar without items, which is why the warning in `TBR__check_toolbar` covers
// both cases.
bool AllHidden(const TBR__toolbar_s* toolbar) {
  for (const TBR__item_s* item = toolbar->first_item; item != nullptr; item = item->next) {
    if (!IsHidden(item)) return false;
  }
  return true;
}

void ResetIfNegative(std::int32_t& value, std::int32_t lowest, const char* format,
                     const char* title) {
  if (value >= lowest) return;
  // With `lowest` 0 a value of -3 becomes 0; with `lowest` -1 it becomes -1, while -1 itself is
  // left alone.
  value = lowest < 0 ? lowest : 0;
  ERROR_lprintf(format, title);
}

void ResetNegativeCounts(TBR__toolbar_s* toolbar) {
  const char* title = NameOr(toolbar->title);
  // The union is copied, but it holds pointers, so the resets below write to the toolbar's own
  // block.
  TBR__deftype_data_u data = toolbar->deftype_data;
  if (data.any == nullptr) return;
  switch (toolbar->deftype) {
    case TBR__DEF_CASCADE:
    case TBR__DEF_CONTEXT_CASCADE:
      return ResetIfNegative(data.cascade->columns, 0,
                             "TBR:<%s> column number of cascade to default value.\n", title);
    case TBR__DEF_DROPDOWN:
    case TBR__DEF_CONTEXT_DROPDOWN:
      return ResetIfNegative(data.dropdown->columns, 0,
                             "TBR:<%s> Setting column number of dropdown to default value.\n",
                             title);
    case TBR__DEF_GROUP:
    case TBR__DEF_CONTEXT_GROUP:
      return ResetIfNegative(data.group->columns, 0,
                             "TBR:<%s> Setting column number of group dropdown to default value.\n",
                             title);
    case TBR__DEF_GALLERY:
    case TBR__DEF_RECENTLY_USED: {
      TBR__gallery_data_s& gallery = *data.gallery;
      ResetIfNegative(gallery.columns, 0,
                      "TBR:<%s> Setting column number of gallery to default value.\n", title);
      // For this count -1 is a legal value, the one that a new gallery block starts with.
      ResetIfNegative(gallery.columns_in_ribbon, -1,
                      "TBR:<%s> Setting in-ribbon column number of gallery to default value.\n",
                      title);
      ResetIfNegative(gallery.columns_in_popup, 0,
                      "TBR:<%s> Setting in-popup column number of gallery to default value.\n",
                      title);
      ResetIfNegative(gallery.rows_in_popup, 0,
                      "TBR:<%s> Setting in-popup row number of gallery to default value.\n", title);
      return ResetIfNegative(gallery.number_of_items, 0,
                             "TBR:<%s> Setting number of items of gallery to default value.\n",
                             title);
    }
    default:
      return;
  }
}

bool TBR__check_toolbar(Level& level) {
  // A syntax error has already been shown, so the level is rejected without a further message.
  if (level.read.reader.error_code == TBR_ERROR_SYNTAX) return false;
  TBR__toolbar_s* toolbar = level.toolbar;
  TBR__item_s* previous = nullptr;
  for (TBR__item_s* item = toolbar->first_item; item != nullptr;) {
    // Taken before the removal, because `Unchain` clears the link and may hand the item over for
    // destruction.
    TBR__item_s* next = item->next;
    if (IsRemoved(level, item)) {
      Unchain(level, previous, item);
    } else {
      previous = item;
    }
    item = next;
  }
  if (!level.IsContainer()) {
    // Tested after the removals, so a file whose items were all dropped counts as empty.
    // Containers may be empty and still pass.
    if (toolbar->first_item != nullptr) return true;
    TBR__interactive_error(TBR_ERROR_INSUFFICIENT_DATA, toolbar->file_name, nullptr);
    ERROR_lprintf("TBR: Toolbar %s is empty.\n", toolbar->file_name);
    return false;
  }
  // Only a log entry; the dropdown is kept.
  if (toolbar->deftype == TBR__DEF_DROPDOWN && AllHidden(toolbar)) {
    ERROR_lprintf(
        "TBR:<%s>Empty dropdown list or impossible to set first visible command for dropdown "
        "button.\n",
        NameOr(toolbar->title));
  }
  ResetNegativeCounts(toolbar);
  return true;
}

void FindFirstCommand(Level& level) {
  TBR__item_s* container = level.container;
  for (TBR__item_s* item = level.toolbar->first_item; item != nullptr; item = item->next) {
    // Hidden items and other kinds are passed over, so the first visible button decides.
    if (IsHidden(item) || item->kind != TBR__BUTTON) continue;
    if (item->data.action != nullptr) {
      container->data.container->first_command = item;
      // A bitmap of the container's own has priority over the one of its first command.
      if (container->bitmap == nullptr) container->bitmap = CopyInArea(item->bitmap);
    }
    // Ends the search even if that button has no action data; a later button is not tried, and the
    // container keeps no first command from here.
    return;
  }
}

/// The first recently-used list of a gallery learns what it is attached to.
void AttachRecentlyUsed(Level& level) {
  TBR__toolbar_s* toolbar = level.toolbar;
  for (TBR__item_s* item = toolbar->first_item; item != nullptr; item = item->next) {
    if (item->kind != TBR__BEGIN_RECENTLY_USED || item->data.container->toolbar == nullptr) {
      continue;
    }
    TBR__toolbar_s* list = item->data.container->toolbar;
    UString name;
    // A gallery inside another toolbar is known by its item's name, a gallery file by the name
    // part of its path. An item named "G1" gives the target "RECENTLY_USED::G1".
    if (toolbar->container != nullptr) {
      name = NameOr(toolbar->container->name, "");
    } else {
      CFI_split_filespec(toolbar->file_name, CFI_TYPE_GALLERY_TOOLBAR, nullptr, &name);
    }
    ReplaceText(list->attachment_target, Format("RECENTLY_USED::%s", name));
    const TBR_registered_functions_t* functions = level.read.functions;
    if (functions != nullptr && functions->context_toolbar_done != nullptr) {
      // The list is reported here and not in `Complete`, which returns early for its type: the
      // target is known only once the enclosing gallery has been read.
      functions->context_toolbar_done(list, false, nullptr);
    }
    return;
  }
}

void Complete(Level& level) {
  const TBR_registered_functions_t* functions = level.read.functions;
  if (functions == nullptr) return;
  TBR__toolbar_s* toolbar = level.toolbar;
  // Cleared before the calls, so that an exception from one of them does not make `ReadLevel`
  // discard a toolbar that the callee may already hold.
  level.owned = false;
  // Comes before the report by type, so a new toolbar is announced as new first.
  if (level.isNew && functions->new_toolbar_done != nullptr) functions->new_toolbar_done(toolbar);
  switch (toolbar->deftype) {
    case TBR__DEF_CONTEXT_CASCADE:
    case TBR__DEF_CONTEXT_DROPDOWN:
    case TBR__DEF_CONTEXT_GROUP:
    case TBR__DEF_RECENTLY_USED:
      return;
    case TBR__DEF_FILE_288:
      if (functions->context_toolbar_done != nullptr) {
        functions->context_toolbar_done(toolbar, level.flagB, level.contextToolName);
      }
      return;
    default:
      if (functions->toolbar_done != nullptr) functions->toolbar_done(toolbar);
  }
}

void LogMissingEnd(TBR__item_type_t kind) {
  struct Missing {
    TBR__item_type_t kind;
    const char* first;
    const char* second;
  };
  static constexpr Missing kLines[] = {
      {TBR__BEGIN_CASCADE, "TBR: Could not find END_CASCADE!!!\n",
       "     All items from last found BEGIN_CASCADE to the end of file go to the last cascade "
       "bar!!!\n"},
      {TBR__BEGIN_DROPDOWN, "TBR: Could not find END_DROPDOWN!!!\n",
       "     All items from last found BEGIN_DROPDOWN to the end of file go to the last dropdown "
       "bar!!!\n"},
      {TBR__BEGIN_GROUP, "TBR: Could not find END_GROUP!!!\n",
       "     All items from last found BEGIN_GROUP to the end of file go to the last group!!!\n"},
      {TBR__BEGIN_GALLERY, "TBR: Could not find END_GALLERY!!!\n",
       "     All items from last found BEGIN_GALLERY to the end of file go to the last "
       "gallery!!!\n"},
      {TBR__BEGIN_RECENTLY_USED, "TBR: Could not find END_RECENTLY_USED!!!\n",
       "     All items from last found BEGIN_RECENTLY_USED to the end of file go to the last "
       "recently used container!!!\n"},
  };
  // Kinds that are not in the table, such as the context containers, log nothing.
  for (const Missing& missing : kLines) {
    if (missing.kind != kind) continue;
    ERROR_lprintf("%s", missing.first);
    ERROR_lprintf("%s", missing.second);
  }
}

int Finish(Level& level, bool atEnd) {
  Read& read = level.read;
  // The item of the last keyword is still pending. It has to join the chain before the check, or a
  // toolbar with a single item would count as empty.
  AppendCurrent(level);
  const bool passed = TBR__check_toolbar(level);
  if (passed) {
    TBR__toolbar_s* toolbar = level.toolbar;
    if (level.IsContainer()) {
      // Runs after the check, so an item that was removed cannot become the first command.
      if (level.container->kind == TBR__BEGIN_DROPDOWN) FindFirstCommand(level);
      if (level.container->label == nullptr) level.container->label = CopyInArea(toolbar->title);
    }
    Complete(level);
    if (toolbar->deftype == TBR__DEF_GALLERY || toolbar->deftype == TBR__DEF_GALLERY_FILE) {
      AttachRecentlyUsed(level);
    }
    // Needed where no function table is given, since `Complete` then returns before it clears the
    // flag.
    level.owned = false;
    *level.slot = toolbar;
  } else {
    GiveUp(level);
  }
  // A container left open at the end of the file is kept with the items read so far; the gap is
  // only logged.
  if (atEnd && level.IsContainer()) LogMissingEnd(level.container->kind);
  return read.reader.error_code;
}

// Reads one level line by line until its closing keyword, the end of the file or an error. Nested
// containers are read within `ApplyEffect`, and every way out goes through `Finish` or `Fail`.
int Run(Level& level) {
  Read& read = level.read;
  for (;;) {
    const Line line = TBR__read_line(read);
    if (line == Line::End) return Finish(level, true);
    if (line == Line::Failed) return Fail(level, read.readError);
    const TBR__keyword_row_s* row = FindRow(level.state, read.reader.keyword);
    // A keyword without a row and an effect that refuses its row are handled alike.
    switch (row != nullptr ? ApplyEffect(level, *row) : Outcome::Unmatched) {
      case Outcome::Done:
        level.state = row->next;
        break;
      // The row's own next state must not be applied here, because it would overwrite the one set
      // by the closing keyword.
      case Outcome::Nested:
        break;
      case Outcome::Closed:
        // The closing keyword belongs to the container, but its next state is where the enclosing
        // level goes on.
        if (level.parentState != nullptr) *level.parentState = row->next;
        return Finish(level, false);
      case Outcome::Failed:
        return Fail(level, level.failure);
      case Outcome::Unmatched:
        DiscardItem(level, std::exchange(level.current, nullptr));
        // A container stores the state in which it got stuck with its parent, so that the later
        // message can list the keywords that were possible at that point. The outermost level has
        // no parent and reports at once.
        if (level.IsContainer()) {
          *level.parentState = level.state;
        } else {
          TBR__report_unexpected_keyword(read, level.state, read.reader.file_name);
        }
        return Fail(level, TBR_ERROR_SYNTAX);
    }
  }
}

void RegisterCatalogue(const char* file_name) {
  UString leaf;
  if (const int code = CFI_split_filespec(file_name, CFI_TYPE_UNKNOWN, nullptr, &leaf)) {
    // Not fatal: the toolbar is read without its language file.
    ERROR_lprintf("Unable to load language file CFI error %d file %s\n", code, file_name);
    return;
  }
  std::string name = leaf.str();
  // Only the first dot is replaced: "a.b.c" becomes "a_b.c".
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name[dot] = '_';
  System::L10N::Register(name);
}

}  // namespace

int ReadLevel(Read& read, const LevelArgs& args) {
  // A container starts in the state its parent is in, the outermost level in state 0.
  Level level{.read = read,
              .slot = args.slot,
              .container = args.container,
              .parentState = args.parentState,
              .contextToolName = args.contextToolName,
              .flagB = args.flagB,
              .state = args.parentState != nullptr ? *args.parentState : 0};
  try {
    OpenToolbar(level, args);
    return Run(level);
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, kSourceName, __LINE__);
    // The item that is not chained yet would be lost with the toolbar.
    DiscardItem(level, std::exchange(level.current, nullptr));
    // Only a toolbar made by this level and not yet handed over is discarded. One that the caller
    // supplied stays in its slot as far as it was changed.
    if (level.isNew && level.owned) {
      const TBR_registered_functions_t* functions = read.functions;
      level.owned = false;
      if (functions != nullptr && functions->discard_toolbar != nullptr) {
        functions->discard_toolbar(level.toolbar);
      }
    }
    error.Rethrow();
  }
}

void ShowSyntaxError(TBR__line_reader_t& reader, const char* file, const std::string& message) {
  ShowDialog(
      "Toolbar Syntax Error",
      {Cut(Format(nat110("Syntax error at line %d in file"), reader.line_count), kSyntaxLineBytes),
       NameOr(file, ""), "", message});
  // This is what turns the dialog into a failure: the check of each level still open sees the code
  // and rejects its toolbar.
  reader.error_code = TBR_ERROR_SYNTAX;
}

}  // namespace Zanth::Toolbars

using namespace Zanth::Toolbars;

int TBR__read_tbr_file(TBR__toolbar_s** toolbar, const char* file_name, bool flag_a,
                       int* file_handle, TBR__origin_t origin, const char* context_tool_name,
                       bool flag_b, TBR_registered_functions_t* functions) {
  if (!Zanth::Error::Always(toolbar != nullptr && file_handle != nullptr,
                            "toolbar != 0 && file_handle != 0", kSourceName, __LINE__)) {
    return TBR_ERROR_INTERNAL;
  }
  RegisterCatalogue(file_name);
  Read read;
  // The read works on its own copy of the name, released together with the last line.
  read.reader.file_name = CopyInArea(file_name);
  read.reader.version = kLatestVersion;
  read.handle = file_handle;
  read.origin = origin;
  read.functions = functions;
  // Runs on every way out, exceptions included. The keyword and the rest lie inside the line and
  // need no release.
  const Zanth::ScopeExit release([&] {
    SM_free(read.reader.line);
    SM_free(read.reader.file_name);
  });
  const int result = ReadLevel(read, {.slot = toolbar,
                                      .flagA = flag_a,
                                      .contextToolName = context_tool_name,
                                      .flagB = flag_b,
                                      .container = nullptr,
                                      .parentState = nullptr,
                                      .parent = nullptr});
  // A result of 0 does not imply a toolbar: an empty file is rejected without setting the reader's
  // error code, and the slot is null then.
  if (result == 0 && *toolbar != nullptr && Zanth::Error::IsChecking()) {
    ERROR_lprintf("TBR LOAD SUCCESSFUL : %s\n", file_name);
  }
  return result;
}

// Cuts the next token out of the rest in place; both results point into the line. Repeated calls
// walk along the line until false. From "NAME  foo ! x" the first call takes "NAME" and leaves "
// foo ", the second takes "foo", and the third finds nothing.
bool TBR__get_token(TBR__line_reader_t* reader, char** token) {
  if (reader == nullptr || reader->rest == nullptr) return false;
  char* start = reader->rest + std::strspn(reader->rest, " \t\v");
  if (*start == '\0' || *start == '!' || *start == '\n') return false;
  char* end = start + std::strcspn(start, kTokenDelimiters);
  // Saved before the terminator overwrites it, since it decides whether anything follows the
  // token.
  const char delimiter = *end;
  *end = '\0';
  // A "!" or a line end behind the token leaves no rest.
  char* rest = delimiter == ' ' || delimiter == '\t' || delimiter == '\v' ? end + 1 : end;
  rest[std::strcspn(rest, "!\n")] = '\0';
  reader->rest = rest;
  *token = start;
  return true;
}

void TBR__display_syntax_error(TBR__line_reader_t* reader, const char* message) {
  if (reader == nullptr) return;
  ShowSyntaxError(*reader, reader->file_name, message != nullptr ? message : "");
}
