/*
 * Checks the validator that decides whether a UTF-8 text fits a byte limit in a target code set,
 * and that can cut or convert it until it does. Without a code set the limit counts UTF-8 bytes,
 * and with one it counts the bytes of the converted text. The validator is a single shared
 * instance, so a code set chosen in a test stays in force for the helper functions until it is
 * changed.
 */
#include "qelutils/automation/string_validation.h"

#include <gmock/gmock.h>

#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/windows.h"
#include "support/errors.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

using Zanth::UString;
using Zanth::DataManagement::StringValidation;

// The two flags are not opposites: `invalid` concerns characters the code set lacks, so a text
// that is merely too long is neither valid nor invalid.
struct Verdict {
  bool valid;
  bool invalid;
  int code;
};

Verdict Validate(const char* text, unsigned int limit) {
  // The flag starts as true, so a valid text passes only if the call really clears it.
  Verdict verdict{false, true, 0};
  verdict.valid = StringValidation::GetInstance()->IsValidUtf8String(text, limit, verdict.invalid,
                                                                     &verdict.code);
  return verdict;
}

void ExpectVerdict(const char* text, unsigned int limit, Verdict expected) {
  const Verdict verdict = Validate(text, limit);
  EXPECT_EQ(verdict.valid, expected.valid) << text << " in " << limit;
  EXPECT_EQ(verdict.invalid, expected.invalid) << text << " in " << limit;
  EXPECT_EQ(verdict.code, expected.code) << text << " in " << limit;
}

TEST(StringValidation, WithoutACodeSetLimitsCountUtf8Bytes) {
  ExpectVerdict("", 0, {true, false, 0});
  ExpectVerdict("a", 0, {false, false, StringValidation::kTooLong});
  // The text has five characters, but ö and ß take two bytes each in UTF-8: 3 + 2 + 2 = 7 bytes,
  // one too many for a limit of 6.
  ExpectVerdict("Größe", 7, {true, false, 0});
  ExpectVerdict("Größe", 6, {false, false, StringValidation::kTooLong});
  // The code is optional, and a null pointer for it must be accepted.
  bool invalid = true;
  EXPECT_FALSE(StringValidation::GetInstance()->IsValidUtf8String("abc", 2, invalid, nullptr));
}

TEST(StringValidation, ACodeSetCountsItsOwnBytesAndRefusesWhatItLacks) {
  auto* validation = StringValidation::GetInstance();
  validation->SetTargetEncoding(TEXT_CODESET_ISO8859_1);
  // In ISO 8859-1 every character is one byte, so the same text now needs 5 and not 7.
  ExpectVerdict("Größe", 5, {true, false, 0});
  ExpectVerdict("Größe", 4, {false, false, StringValidation::kTooLong});
  ExpectVerdict("日本", 10, {false, true, StringValidation::kInvalidCharacters});
  // Both problems apply here. The flag still tells of the invalid characters, but the code names
  // the length.
  ExpectVerdict("日本", 1, {false, true, StringValidation::kTooLong});
  validation->SetTargetEncoding(TEXT_CODESET_SHIFT_JIS);
  // Shift JIS uses two bytes for each of these characters, 4 in all. Unsetting the code set below
  // goes back to the 6 bytes of UTF-8.
  ExpectVerdict("日本", 4, {true, false, 0});
  ExpectVerdict("日本", 3, {false, false, StringValidation::kTooLong});
  validation->SetTargetEncoding(TEXT_CODESET_UNSET);
  ExpectVerdict("日本", 6, {true, false, 0});
}

TEST(StringValidation, CloudModeHasCodesOfItsOwn) {
  // The preference and the connector's install directory are both in place before the first check.
  // The rules stay the same and only the codes differ.
  YOXT_set_logical("Vyrn_AmbrionShareEnable", true);
  test::SetMachineValue(R"(Software\Halvex\Connector)", "INSTALLDIR", "/opt/connector");
  ExpectVerdict("a", 0, {false, false, StringValidation::kCloudTooLong});
  StringValidation::GetInstance()->SetTargetEncoding(TEXT_CODESET_ASCII);
  ExpectVerdict("é", 5, {false, true, StringValidation::kCloudInvalidCharacters});
}

TEST(StringValidation, TheValidFormIsCutOrConvertedAndTellsWhetherItChanged) {
  auto* validation = StringValidation::GetInstance();
  // A cut never splits a character: with 3 bytes, "Gr" uses 2 and ö would need bytes 3 and 4, so
  // it is dropped. In Shift JIS a limit of 5 leaves room for two characters of 2 bytes each. A
  // character the code set lacks becomes a question mark, which counts as a change.
  const struct {
    TEXT_cs_codeset_t codeset;
    const char* text;
    unsigned int limit;
    const char* result;
    bool changed;
  } cases[] = {
      {TEXT_CODESET_UNSET, "bracket", 7, "bracket", false},
      {TEXT_CODESET_UNSET, "Größe", 3, "Gr", true},
      {TEXT_CODESET_UNSET, "", 3, "", false},
      {TEXT_CODESET_UNSET, "abc", 0, "", false},
      {TEXT_CODESET_ISO8859_1, "Größe", 4, "Größ", true},
      {TEXT_CODESET_ISO8859_1, "Größe", 5, "Größe", false},
      {TEXT_CODESET_ISO8859_1, "a日", 5, "a?", true},
      {TEXT_CODESET_SHIFT_JIS, "日本語", 5, "日本", true},
  };
  for (const auto& c : cases) {
    validation->SetTargetEncoding(c.codeset);
    // Old content must be replaced in every case, including those that end with an empty result.
    UString result = "old";
    EXPECT_EQ(validation->GenerateValidUtf8String(c.text, c.limit, result), c.changed) << c.text;
    EXPECT_EQ(result, UString(c.result)) << c.text << " in " << c.limit;
  }
}

TEST(StringValidation, AnUnsupportedCodeSetIsReportedAndKeptAsNoConversion) {
  test::LogCapture log;
  MACH__checking_level = 1;
  StringValidation::GetInstance()->SetTargetEncoding(TEXT_CODESET_NOT_SUPPORT);
  EXPECT_THAT(log.assertions(), testing::HasSubstr("m_targetEncoding != TEXT_CODESET_NOT_SUPPORT"));
  // The refused code set acts like none at all: 6 is the UTF-8 length of this text, and it passes.
  ExpectVerdict("日本", 6, {true, false, 0});
  EXPECT_EQ(StringValidation::GetInstance()->GetVyrnLocaleFromRizedLang(),
            TEXT_ask_language_name(0));
}

}  // namespace
