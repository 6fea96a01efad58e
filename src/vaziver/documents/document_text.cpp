#include "qelutils/vaziver/document_text.h"

#include "tavdef/number_format.h"

namespace Zanth::Vaziver {

UString EscapeHtmlText(std::string_view text, bool htmlLineBreaks) {
  const std::string_view lineBreak = htmlLineBreaks ? "<br>" : "&#10;";
  std::string escaped;
  escaped.reserve(text.size());
  char previous = '\0';
  for (const char byte : text) {
    if (byte == '<') {
      escaped += "&lt;";
    } else if (byte == '>') {
      escaped += "&gt;";
    } else if (byte != '\r' && byte != '\n') {
      escaped += byte;
    } else if (byte == '\r' || previous != '\r') {
      escaped += lineBreak;
    }
    previous = byte;
  }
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
