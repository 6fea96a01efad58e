// Quotes, parentheses and delimiters are ASCII, and in UTF-8 no byte of a longer character is, so
// the line can be scanned byte by byte.
#include "definitions/state_mach_tokens.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "korv/file_channels.h"
#include "korv/storage.h"

namespace Zanth::StateMachine {
namespace {

constexpr std::string_view kDelimiters = " \t\v\n";
constexpr std::string_view kWhiteSpace = " \t\v\n\f\r";
constexpr char kCommentMark = '!';
constexpr std::size_t npos = std::string_view::npos;

/// Moves the rest to the first character from `from` on that can start a token.
void RestFrom(Reader& reader, char* from) {
  const auto separates = [](char c) { return c == '\0' || kDelimiters.find(c) != npos; };
  char* const next = std::find_if_not(from, reader.line_end, separates);
  reader.rest = next != reader.line_end ? next : nullptr;
}

/// Whatever is trimmed off the end becomes NULs, so that no later token starts in it.
void TrimRest(Reader& reader) {
  if (reader.rest == nullptr) return;
  const std::string_view trimmed = Trimmed(reader.rest);
  reader.rest = trimmed.empty() ? nullptr : reader.rest + (trimmed.data() - reader.rest);
  if (reader.rest != nullptr) std::fill(reader.rest + trimmed.size(), reader.line_end, '\0');
}

/// Hands out the first `size` bytes of the rest. The byte after them becomes the terminator.
const char* Take(Reader& reader, std::size_t size) {
  char* const token = reader.rest;
  token[size] = '\0';
  RestFrom(reader, token + size);
  return token;
}

const char* DropRest(Reader& reader, const char* complaint) {
  ReportSyntaxError(reader, complaint, std::exchange(reader.rest, nullptr));
  return nullptr;
}

const char* TakeWord(Reader& reader) {
  const std::string_view rest = reader.rest;
  return Take(reader, std::min(rest.find_first_of(kDelimiters), rest.size()));
}

/// The position of the first unescaped quote after the opening one; npos when there is none, or the
/// escaped quotes before it are not in pairs.
std::size_t FindClosingQuote(std::string_view text) {
  bool inPair = false;
  for (std::size_t at = text.find('"', 1); at != npos; at = text.find('"', at + 1)) {
    if (text[at - 1] != '\\') return inPair ? npos : at;
    inPair = !inPair;
  }
  return npos;
}

const char* TakeQuoted(Reader& reader) {
  char* const text = reader.rest;
  const std::size_t closing = FindClosingQuote(text);
  if (closing == npos) return DropRest(reader, "Missing quote for %s. Remaining tokens ignored.");
  // An escaped pair becomes plain quotes with a blank outside each.
  bool inPair = false;
  for (std::size_t at = 1; at < closing; ++at) {
    if (text[at] != '"') continue;
    text[at - 1] = inPair ? '"' : ' ';
    text[at] = inPair ? ' ' : '"';
    inPair = !inPair;
  }
  return Take(reader, closing + 1);
}

/// The position just past the first `")` from `from` on that ends a word; npos when there is none.
std::size_t FindListEnd(std::string_view text, std::size_t from) {
  constexpr std::string_view kClosing = "\")";
  for (std::size_t at = text.find(kClosing, from); at != npos; at = text.find(kClosing, at + 1)) {
    const std::size_t end = at + kClosing.size();
    if (end == text.size() || text[end] == ' ') return end;
  }
  return npos;
}

const char* TakeWordWithList(Reader& reader) {
  TrimRest(reader);
  if (reader.rest == nullptr) return nullptr;
  const std::string_view rest = reader.rest;
  const std::size_t blank = rest.find(' ');
  const std::size_t opening = rest.find('(');
  if (blank == npos || opening == npos) return TakeWord(reader);
  const char first = reader.rest[opening + 1];
  if (first != '"' && first != ' ') return TakeWord(reader);
  const std::size_t end = first == '"' ? FindListEnd(rest, std::min(opening, blank)) : npos;
  if (end == npos) return DropRest(reader, "Missing parenthesis for %s. Remaining tokens ignored.");
  return Take(reader, end);
}

const char* TakeToken(Reader& reader, bool withParentheses) {
  if (reader.rest == nullptr) return nullptr;
  if (*reader.rest == '"') return TakeQuoted(reader);
  return withParentheses ? TakeWordWithList(reader) : TakeWord(reader);
}

int ReadLine(Reader& reader) {
  SM_free(std::exchange(reader.line, nullptr));
  reader.token = reader.rest = reader.line_end = nullptr;
  if (const int code = CFI_read_line(reader.file_handle, &reader.line)) return code;
  ++reader.line_count;
  reader.line_end = reader.line + std::strlen(reader.line);
  return 0;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string_view KeywordOf(const char* token) {
  const std::string_view text = token != nullptr ? token : "";
  return text.substr(0, text.find('/'));
}

int ReadContentLine(Reader& reader) {
  do {
    if (const int code = ReadLine(reader)) return code;
    reader.rest = reader.line;
    TrimRest(reader);
  } while (reader.rest == nullptr || *reader.rest == kCommentMark);

  if (!STATE_MACH_get_token(&reader, &reader.token, false)) {
    ReportNoToken(reader);
    return CFI_ERROR_END_OF_FILE;
  }
  TrimRest(reader);
  return 0;
}

}  // namespace Zanth::StateMachine

using namespace Zanth::StateMachine;

bool STATE_MACH_get_token(Reader* reader, const char** token, bool with_parentheses) {
  if (token == &reader->token) reader->value_count = kValuesNotParsed;
  *token = TakeToken(*reader, with_parentheses);
  return *token != nullptr;
}

bool STATE_MACH_get_token_text(Reader* reader, const char** text) {
  if (text == &reader->token) reader->value_count = kValuesNotParsed;
  *text = std::exchange(reader->rest, nullptr);
  return *text != nullptr;
}

bool STATE_MACH_get_valid_token(Reader* reader, int count, KeywordRow* table, int state,
                                const char** text, int* id) {
  const bool found = STATE_MACH_get_token(reader, &reader->token, false);
  *text = reader->token;
  if (!found) {
    ReportNoToken(*reader);
    return false;
  }
  for (const KeywordRow& row : Rows(table, count)) {
    if (row.state == state && (row.keyword == nullptr || row.keyword == KeywordOf(reader->token))) {
      *id = row.token;
      return true;
    }
  }
  ReportUnexpectedKeyword(*reader, Rows(table, count), state);
  return false;
}
