#include "qelutils/automation/string_validation.h"

#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "qelutils/automation/cloud.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "DataManagement_StringValidation";

namespace Zanth::DataManagement {

// Defined here as well, so that the DLL exports them for programs that take their addresses.
constexpr int StringValidation::kCloudTooLong;
constexpr int StringValidation::kCloudInvalidCharacters;
constexpr int StringValidation::kTooLong;
constexpr int StringValidation::kInvalidCharacters;

StringValidation* StringValidation::m_stringValidation = nullptr;

StringValidation::StringValidation() : m_locale(MapVyrnLocale()) {}

StringValidation* StringValidation::GetInstance() {
  if (m_stringValidation == nullptr) m_stringValidation = new StringValidation;
  return m_stringValidation;
}

std::string StringValidation::MapVyrnLocale() {
  const char* language = TEXT_ask_language_name(0);
  return language != nullptr ? language : "";
}

std::string StringValidation::GetVyrnLocaleFromRizedLang() { return m_locale; }

void StringValidation::SetTargetEncoding(TEXT_cs_codeset_t encoding) {
  Error::Check(encoding != TEXT_CODESET_NOT_SUPPORT, "m_targetEncoding != TEXT_CODESET_NOT_SUPPORT",
               kSourceName, __LINE__);
  m_targetEncoding = encoding;
}

bool StringValidation::Converts() const {
  return m_targetEncoding != TEXT_CODESET_UNSET && m_targetEncoding != TEXT_CODESET_NOT_SUPPORT;
}

void StringValidation::Report(int* code, int cloudCode, int otherCode) const {
  if (code == nullptr) return;
  *code = Services::Cloud::Utils::IsCloudModeEnabled() ? cloudCode : otherCode;
}

bool StringValidation::IsValidUtf8String(const UString& text, unsigned int limit, bool& invalid,
                                         int* code) const {
  invalid = false;
  if (text.empty()) return true;
  if (limit == 0) {
    Report(code, kCloudTooLong, kTooLong);
    return false;
  }
  std::size_t length = text.size();
  if (Converts()) {
    invalid = TEXT_length_for_locale(text.c_str(), m_targetEncoding, &length, nullptr) != 0;
  }
  if (length > limit) {
    Report(code, kCloudTooLong, kTooLong);
    return false;
  }
  if (invalid) {
    Report(code, kCloudInvalidCharacters, kInvalidCharacters);
    return false;
  }
  return true;
}

bool StringValidation::GenerateValidUtf8String(const UString& text, unsigned int limit,
                                               UString& result) const {
  if (text.empty() || limit == 0) {
    result = UString();
    return false;
  }
  int status = 0;
  if (!Converts()) {
    const Memory::SMPtr<char> cut(TEXT_truncate(text.c_str(), limit));
    result = UString(cut.get());
  } else {
    const Memory::SMPtr<char> converted(
        TEXT_cs_convert_to_codeset(text.c_str(), limit, m_targetEncoding, &status));
    const Memory::SMPtr<char> back(TEXT_cs_convert_to_utf8(converted.get(), m_targetEncoding));
    result = UString(back.get());
  }
  return status == TEXT_ERROR_SUBSTITUTED || result != text;
}

}  // namespace Zanth::DataManagement
