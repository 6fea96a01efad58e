/*
 * Splits multi-line text into arrays of lines and joins such arrays again, for plain C strings and
 * for TEXT_s. Both splitting functions cut the text into views, trim these in their own way and
 * copy them into a new array; joining puts a newline between lines but none after the last. The
 * arrays pass to the caller, and the zero entry after the last line lets the freeing function do
 * without a count.
 */
#include "qelutils/core/dlog_lines.h"

#include <algorithm>
#include <utility>

#include "korv/storage.h"

using Zanth::UString;

namespace {

constexpr std::size_t kArrayStep = 10;

// The text before each newline, and last what follows the last newline, even if that is nothing.
std::vector<std::string_view> SplitAtNewlines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1)) {
    lines.push_back(text.substr(0, end));
  }
  // Pushed even when empty, so the result has at least one element and callers may use back()
  // unchecked.
  lines.push_back(text);
  return lines;
}

template <class Line>
int HandOut(const std::vector<std::string_view>& lines, Line* (*copy)(std::string_view),
            Line*** array) {
  // Room for the lines and at least one zero entry after them: 9 lines get 10 entries, 10 lines
  // get 20.
  const std::size_t entries = (lines.size() / kArrayStep + 1) * kArrayStep;
  *array = static_cast<Line**>(SM_calloc_persistent(entries, sizeof(Line*)));
  std::ranges::transform(lines, *array, copy);
  return static_cast<int>(lines.size());
}

template <class Line>
std::vector<UString> Gather(const Line* const* lines, int count) {
  // A negative count is taken as no lines.
  return {lines, lines + std::max(count, 0)};
}

UString JoinForDialog(const std::vector<UString>& lines) {
  UString text = UString::join(lines, "\n");
  return text.empty() ? ";" : std::move(text);
}

}  // namespace

int DLOG_split_string_into_lines(char* text, char*** lines) {
  std::vector<std::string_view> pieces = SplitAtNewlines(text != nullptr ? text : "");
  // Drops a single empty last piece: "a\n" gives one line, "a\n\n" gives two, and null or empty
  // text gives none.
  if (pieces.back().empty()) pieces.pop_back();
  return HandOut(pieces, SM_string_copy_persistent, lines);
}

int DLOG_split_string_into_lines_iti(const TEXT_s* text, TEXT_s*** lines) {
  std::vector<std::string_view> pieces = SplitAtNewlines(TEXT_ask_chars(text));
  for (std::string_view& piece : pieces) {
    if (&piece == &pieces.back()) {
      // If the line holds only blanks and tabs, npos + 1 wraps to 0 and leaves an empty line,
      // which still counts.
      piece = piece.substr(0, piece.find_last_not_of(" \t") + 1);
    } else if (piece.ends_with('\r')) {
      piece.remove_suffix(1);
    }
  }
  return HandOut(pieces, TEXT_init_string, lines);
}

void DLOG_combine_lines_into_string(char* const* lines, int count, char** text) {
  *text = SM_string_copy_persistent(UString::join(Gather(lines, count), "\n"));
}

void DLOG_combine_lines_into_string_iti(TEXT_s** lines, int count, TEXT_s** text) {
  // The old text is freed last, since it may be one of the lines.
  const Zanth::TextPtr previous(std::exchange(*text, JoinForDialog(Gather(lines, count)).copy()));
}

void DLOG_combine_lines_into_string_iti(
    const std::vector<UString, Zanth::Memory::SMAlloc<UString>>& lines, UString* text) {
  *text = JoinForDialog(lines);
}

void DLOG_free_multi_line_text_iti(TEXT_s** lines) {
  if (lines == nullptr) return;
  // Stops at the first null entry, so a null in the middle would leave the lines behind it
  // unfreed.
  for (TEXT_s** line = lines; *line != nullptr; ++line) TEXT_free(*line);
  SM_free(lines);
}
