// The texts that go to the data-management system: quote removal and the validation against a
// byte limit and a code set, on any bytes.
#include <algorithm>

#include "fuzz.h"
#include "korv/code_sets.h"
#include "qelutils/automation/cloud.h"
#include "qelutils/automation/string_validation.h"

namespace {

using fuzz::Require;
using Zanth::UString;
using Zanth::DataManagement::StringValidation;
using Zanth::DataManagement::Services::Cloud::Utils;

void CheckQuoteRemoval(const UString& text) {
  const UString answer = Utils::RemoveQuotesIfAny(text);
  Require(answer.size() <= text.size(), "removing quotes never adds bytes");
  if (text.str().find('"') == std::string::npos) {
    const std::size_t blank = text.str().rfind(' ');
    // The last word is what follows the last blank: "a b" gives "b", "a " gives an empty text, and
    // a text with no blank is its own last word.
    const std::string last = blank == std::string::npos ? text.str() : text.str().substr(blank + 1);
    Require(answer.str() == last, "without quotes the answer is the last word");
  }
}

// Checks the validator and the generator on the same text, limit and code set. The target encoding
// is set on the shared instance, so it must be set before either call.
void CheckValidation(TEXT_cs_codeset_t codeset, unsigned int limit, const UString& text) {
  auto* validation = StringValidation::GetInstance();
  validation->SetTargetEncoding(codeset);
  bool invalid = false;
  int code = 0;
  const bool valid = validation->IsValidUtf8String(text, limit, invalid, &code);
  Require(!valid || code == 0, "a valid text reports nothing");
  Require(
      valid || code == StringValidation::kTooLong || code == StringValidation::kInvalidCharacters,
      "an invalid text reports one of the two codes");
  UString result;
  const bool changed = validation->GenerateValidUtf8String(text, limit, result);
  // The limit counts bytes in the target code set, where a character may take another number of
  // bytes than in UTF-8. Without a code set the UTF-8 size counts.
  std::size_t bytes = result.size();
  if (codeset != TEXT_CODESET_UNSET) {
    TEXT_length_for_locale(result.c_str(), codeset, &bytes, nullptr);
  }
  Require(bytes <= limit, "the valid form fits the limit");
  // With an empty text or a limit of 0 the result is not compared, whatever the generator answers.
  if (!changed)
    Require(result == text || text.empty() || limit == 0, "an unchanged form is the text");
  if (codeset == TEXT_CODESET_UNSET) {
    Require(text.str().starts_with(result.str()), "a cut keeps the start of the text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  constexpr int kCodesets = TEXT_CODESET_BIG5 + 1;
  // The remainder is taken before the subtraction, so the value runs from -1 up to
  // TEXT_CODESET_BIG5.
  const auto codeset = static_cast<TEXT_cs_codeset_t>(input.Byte() % (kCodesets + 1) - 1);
  const unsigned int limit = input.Byte();
  const UString text(std::string(input.Rest()));
  CheckQuoteRemoval(text);
  // TEXT_CODESET_NOT_SUPPORT is never passed on; such a run checks the text without a code set.
  CheckValidation(codeset == TEXT_CODESET_NOT_SUPPORT ? TEXT_CODESET_UNSET : codeset, limit, text);
  return 0;
}
