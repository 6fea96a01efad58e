#include "clsf/tokens.h"

#include "korv/numbered_files.h"
#include "korv/text.h"

namespace Zanth::Clsf {
namespace {

constexpr int kLongestNumber = 16;
constexpr int kLongestWord = 20;

bool IsNameChar(CharClass c) {
  return c == kClassLetter || c == kClassDigit || c == kClassPoint || c == kClassSign;
}

}  // namespace

CharClass ClassOf(char c) {
  const char upper = STR_ascii_toupper(c);
  if ((upper >= 'A' && upper <= 'Z') || c == '_' || c == '~') return kClassLetter;
  if (c >= '0' && c <= '9') return kClassDigit;
  switch (c) {
    case ',':
      return kClassComma;
    case '/':
      return kClassSlash;
    case '=':
      return kClassEquals;
    case '.':
      return kClassPoint;
    case '+':
    case '-':
      return kClassSign;
    case ' ':
      return kClassBlank;
    case '$':
      return kClassDollar;
    case '!':
      return kClassEnd;
    case ':':
    case '@':
      return kClassAt;
    default:
      return kClassInvalid;
  }
}

void Scanner::SkipBlanks() {
  while (ClassAt(m_position) == kClassBlank) ++m_position;
}

Token Scanner::Next(int length, const NextLine& next_line, bool accept_bcl_header) {
  SkipBlanks();
  if (length > kLongestWord) return FileName();
  const CharClass c = ClassAt(m_position);
  switch (c) {
    case kClassLetter:
      return Word(length);
    case kClassDigit:
    case kClassPoint:
    case kClassSign:
      return Number();
    case kClassComma:
      ++m_position;
      return {kTokenComma, ","};
    case kClassSlash:
      ++m_position;
      return {kTokenSlash, "/"};
    case kClassEquals:
      ++m_position;
      return {kTokenEquals, "="};
    case kClassEnd:
      return {kTokenEnd, ""};
    case kClassDollar:
      return Dollar(length, next_line, accept_bcl_header);
    default:
      ++m_position;
      return {kTokenInvalid, std::string(1, At(m_position - 1))};
  }
}

Token Scanner::Word(int length) {
  Token token{kTokenWord, ""};
  for (CharClass c = ClassAt(m_position); c == kClassLetter || c == kClassDigit;
       c = ClassAt(++m_position)) {
    if (static_cast<int>(token.text.size()) < length) {
      token.text += STR_ascii_toupper(At(m_position));
    } else {
      token.cut = true;
    }
  }
  return token;
}

Token Scanner::Number() {
  Token token{kTokenNumber, ""};
  bool digits = false;
  for (std::size_t first = m_position;; ++m_position) {
    const CharClass c = ClassAt(m_position);
    if (!(c == kClassDigit || c == kClassPoint || (c == kClassSign && m_position == first))) break;
    digits |= c == kClassDigit;
    if (static_cast<int>(token.text.size()) < kLongestNumber) {
      token.text += At(m_position);
    } else {
      token.cut = true;
    }
  }
  if (!digits) token.kind = kTokenInvalid;
  return token;
}

Token Scanner::FileName() {
  Token token{kTokenFileName, ""};
  for (char c = At(m_position); c != ' ' && c != ',' && c != '!'; c = At(++m_position)) {
    token.text += c;
  }
  const FSPEC name(token.text);
  fm1800(&name, &token.file_status);
  if (token.text.empty() || token.file_status != 0) token.kind = kTokenInvalid;
  return token;
}

Token Scanner::Dollar(int length, const NextLine& next_line, bool accept_bcl_header) {
  if (At(m_position + 1) == '$') {
    m_position += 2;
    if (accept_bcl_header && m_text.compare(m_position, 3, "BCL") == 0) {
      m_position += 3;
      return {kTokenBclHeader, "$$BCL"};
    }
    m_position = m_text.size();
    return {kTokenEnd, ""};
  }
  std::string line;
  if (!next_line) {
    m_position = m_text.size();
    return {kTokenEnd, ""};
  }
  if (!next_line(line)) {
    m_position = m_text.size();
    Token end{kTokenEnd, ""};
    end.lost_line = true;
    return end;
  }
  m_text = std::move(line);
  m_position = 0;
  return Next(length, next_line, accept_bcl_header);
}

std::string Scanner::Name() {
  SkipBlanks();
  std::string name;
  while (IsNameChar(ClassAt(m_position))) name += At(m_position++);
  return name;
}

}  // namespace Zanth::Clsf
