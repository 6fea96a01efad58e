// Checking texts before they go to the data-management system, whose fields are limited in bytes
// and which may store text in another code set than UTF-8.
//
//   auto* validation = Zanth::DataManagement::StringValidation::GetInstance();
//   validation->SetTargetEncoding(TEXT_CODESET_ISO8859_1);
//   bool invalid = false;
//   int code = 0;
//   if (!validation->IsValidUtf8String(name, 32, invalid, &code)) report(code);
//
// Limits count bytes: of the UTF-8 text while no code set is set, else of the text in that code
// set. The singleton belongs to the application's main thread.
#pragma once

#include <string>

#include "korv/code_sets.h"
#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::DataManagement {

class QELUTILS_API StringValidation : public Memory::Allocated {
 public:
  /// The codes of the reports, in cloud mode and otherwise.
  static constexpr int kCloudTooLong = 512010;
  static constexpr int kCloudInvalidCharacters = 512026;
  static constexpr int kTooLong = 940731;
  static constexpr int kInvalidCharacters = 940732;

  /// Made at the first call and kept for the run.
  static StringValidation* GetInstance();

  /// TEXT_CODESET_UNSET and TEXT_CODESET_NOT_SUPPORT both mean that texts stay UTF-8; a checking
  /// run reports the second.
  void SetTargetEncoding(TEXT_cs_codeset_t encoding);

  /// Whether `text` fits `limit` and the code set. `invalid` tells whether it holds what the code
  /// set cannot; `code`, when not null, gets the code of a failure. A text that is both too long
  /// and not representable is reported as too long. An empty text always fits.
  bool IsValidUtf8String(const UString& text, unsigned int limit, bool& invalid, int* code) const;

  /// Sets `result` to the longest start of `text` that fits, as it reads back from the code set,
  /// and answers whether that differs from `text` or needed stand-ins. An empty text or a limit
  /// of 0 gives an empty result and false.
  bool GenerateValidUtf8String(const UString& text, unsigned int limit, UString& result) const;

  /// The language of the session when the singleton was made.
  std::string GetVyrnLocaleFromRizedLang();

  static StringValidation* m_stringValidation;

 private:
  StringValidation();
  static std::string MapVyrnLocale();
  bool Converts() const;
  void Report(int* code, int cloudCode, int otherCode) const;

  TEXT_cs_codeset_t m_targetEncoding = TEXT_CODESET_UNSET;
  std::string m_locale;
};

}  // namespace Zanth::DataManagement
