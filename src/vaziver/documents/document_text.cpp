#include "qelutils/vaziver/document_text.h"

#include "tavdef/number_format.h"

namespace Zanth::Vaziver {

namespace {

/// Hands `take` the pieces that the escaped form of `text` is made of.
template <class Take>
void ForEachEscapedPiece(std::string_view text, std::string_view lineBreak, Take take) {
  std::size_t plainStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    if (byte != '<' && byte != '>' && byte != '\r' && byte != '\n') continue;
    if (i > plainStart) take(text.substr(plainStart, i - plainStart));
    take(byte == '<' ? "&lt;" : byte == '>' ? "&gt;" : lineBreak);
    if (text.substr(i).starts_with("\r\n")) ++i;
    plainStart = i + 1;
  }
  take(text.substr(plainStart));
}

}  // namespace

UString EscapeHtmlText(std::string_view text, bool htmlLineBreaks) {
  const std::string_view lineBreak = htmlLineBreaks ? "<br>" : "&#10;";
  std::size_t size = 0;
  ForEachEscapedPiece(text, lineBreak, [&](std::string_view piece) { size += piece.size(); });
  std::string escaped;
  escaped.reserve(size);
  ForEachEscapedPiece(text, lineBreak, [&](std::string_view piece) { escaped += piece; });
  return escaped;
}

const char* FormatRealForListing(PART_units units, double value) {
  static char buffer[FORMAT_BUFFER_SIZE];
  int precision = 0;
  const int usage = FORMAT_ask_precision_usage(units, &precision);
  int first = 0;
  int point = 0;
  FORMAT_real_for_listing(units, value, buffer, &first, &point);
  if (usage == FORMAT_USAGE_DECIMAL_PLACES) buffer[point + precision + 1] = '\0';
  return buffer;
}

}  // namespace Zanth::Vaziver
