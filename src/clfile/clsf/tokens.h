// The scanner of cutter-location source statements: it splits a line into words, numbers,
// punctuation and names. The reader of the source file and the routines that classify single
// lines share it; neither keeps state here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Zanth::Clsf {

/// What a character is to the scanner; letters count after upper-casing.
enum CharClass : int {
  kClassInvalid = 1,
  kClassLetter = 2,  ///< Also "_" and "~".
  kClassDigit = 3,
  kClassComma = 4,
  kClassSlash = 5,
  kClassEquals = 6,
  kClassPoint = 7,
  kClassSign = 8,
  kClassBlank = 9,
  kClassDollar = 10,
  kClassEnd = 11,  ///< "!", which the reader appends to every line.
  kClassAt = 12,   ///< ":" and "@", which no statement uses.
};

CharClass ClassOf(char c);

enum TokenKind : int {
  kTokenInvalid = 0,
  kTokenWord,
  kTokenNumber,
  kTokenComma,
  kTokenSlash,
  kTokenEquals,
  kTokenEnd,        ///< "!", "$$", or the end of the text.
  kTokenBclHeader,  ///< "$$BCL" where such headers are accepted.
  kTokenFileName,
};

struct Token {
  TokenKind kind = kTokenInvalid;
  std::string text;        ///< Words upper-cased; numbers and file names as written.
  bool cut = false;        ///< A word or number that was longer than allowed, and was cut.
  int file_status = 0;     ///< The check of a file name that failed, else 0.
  bool lost_line = false;  ///< A "$" whose next line could not be read.
};

/// Reads the line that a single "$" continues on into its argument; false when there is none.
using NextLine = std::function<bool(std::string&)>;

class Scanner {
 public:
  explicit Scanner(std::string text) : m_text(std::move(text)) {}

  /// The next token. Words keep at most `length` characters; with a length above 20 the token is
  /// a file name, taken whole up to a blank, a comma or the end, and checked.
  Token Next(int length, const NextLine& next_line = {}, bool accept_bcl_header = false);
  /// A name of letters, digits, points and signs after any blanks, as written.
  std::string Name();

  std::size_t Position() const { return m_position; }
  std::string_view Text() const { return m_text; }

 private:
  char At(std::size_t i) const { return i < m_text.size() ? m_text[i] : '!'; }
  CharClass ClassAt(std::size_t i) const { return ClassOf(At(i)); }
  void SkipBlanks();
  Token Word(int length);
  Token Number();
  Token FileName();
  Token Dollar(int length, const NextLine& next_line, bool accept_bcl_header);

  std::string m_text;
  std::size_t m_position = 0;
};

}  // namespace Zanth::Clsf
