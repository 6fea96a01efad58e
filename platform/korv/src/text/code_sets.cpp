#include "korv/code_sets.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <cstring>
#include <string>

#include "korv/storage.h"
#include "korv/unicode.h"

namespace {

namespace Unicode = Zanth::Unicode;

// In the order of TEXT_cs_codeset_t. None of them has shift states, so a text can be converted
// character by character.
constexpr const char* kConverterNames[] = {
    "UTF-8",        "US-ASCII",     "ISO-8859-1",   "ISO-8859-2", "ISO-8859-15",
    "windows-1250", "windows-1251", "windows-1252", "Shift_JIS",  "EUC-JP",
    "EUC-KR",       "GBK",          "Big5",
};
static_assert(std::size(kConverterNames) == TEXT_CODESET_BIG5 + 1);

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Null for an unknown code set. The converter stops at a fault in place of hiding it.
icu::LocalUConverterPointer OpenConverter(TEXT_cs_codeset_t codeset) {
  if (codeset < 0 || codeset >= std::ssize(kConverterNames)) return icu::LocalUConverterPointer();
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUConverterPointer converter(ucnv_open(kConverterNames[codeset], &status));
  ucnv_setFromUCallBack(converter.getAlias(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                      &status);
  return converter;
}

// Empty when the code set has no such character.
std::string EncodeCharacter(UConverter* converter, char32_t code) {
  if (Unicode::IsBadByte(code)) return {};
  UChar units[U16_MAX_LENGTH];
  int unit_count = 0;
  U16_APPEND_UNSAFE(units, unit_count, code);

  char bytes[2 * Unicode::kMaxCharBytes];
  UErrorCode status = U_ZERO_ERROR;
  const int size = ucnv_fromUChars(converter, bytes, sizeof bytes, units, unit_count, &status);
  return U_SUCCESS(status) ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

struct Encoded {
  std::string text;
  std::size_t characters = 0;
  int status = 0;
};

Encoded Encode(const char* utf8, std::size_t max_bytes, TEXT_cs_codeset_t codeset) {
  Encoded encoded;
  const auto converter = OpenConverter(codeset);
  if (converter.isNull()) encoded.status = TEXT_ERROR_UNKNOWN_CODESET;
  if (converter.isNull() || utf8 == nullptr) return encoded;

  for (std::string_view rest = utf8; !rest.empty(); ++encoded.characters) {
    const std::string bytes = EncodeCharacter(converter.getAlias(), Unicode::TakeFirst(rest));
    const std::string_view stored = bytes.empty() ? std::string_view("?") : bytes;
    if (stored.size() > max_bytes - encoded.text.size()) {
      if (encoded.status == 0) encoded.status = TEXT_ERROR_TRUNCATED;
      break;
    }
    if (bytes.empty()) encoded.status = TEXT_ERROR_SUBSTITUTED;
    encoded.text += stored;
  }
  return encoded;
}

}  // namespace

char* TEXT_cs_convert_to_codeset(const char* utf8, std::size_t max_bytes, TEXT_cs_codeset_t codeset,
                                 int* status) {
  const Encoded encoded = Encode(utf8, max_bytes, codeset);
  if (status != nullptr) *status = encoded.status;
  return SM_string_copy(encoded.text);
}

char* TEXT_cs_convert_to_utf8(const char* text, TEXT_cs_codeset_t codeset) {
  const auto converter = OpenConverter(codeset);
  if (converter.isNull() || text == nullptr) return SM_string_copy("");

  std::string utf8;
  for (const char* const end = text + std::strlen(text);;) {
    UErrorCode status = U_ZERO_ERROR;
    const UChar32 code = ucnv_getNextUChar(converter.getAlias(), &text, end, &status);
    if (status == U_INDEX_OUTOFBOUNDS_ERROR) break;
    Unicode::Append(utf8, U_SUCCESS(status) ? static_cast<char32_t>(code) : kReplacementCharacter);
  }
  return SM_string_copy(utf8);
}

int TEXT_length_for_locale(const char* utf8, TEXT_cs_codeset_t codeset, std::size_t* bytes,
                           std::size_t* characters) {
  const Encoded encoded = Encode(utf8, std::string::npos, codeset);
  if (bytes != nullptr) *bytes = encoded.text.size();
  if (characters != nullptr) *characters = encoded.characters;
  return encoded.status;
}
