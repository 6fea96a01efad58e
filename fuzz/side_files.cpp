// Key=value side files on any bytes: a library's facts and a configuration file's values. The first
// line of the input is a key to ask for, the rest is the file. Nothing raises, the single value is
// the first of the values, and the loader answers a library's facts from those same values.
#include <string>
#include <vector>

#include "fuzz.h"
#include "korv/configuration.h"
#include "korv/loader.h"
#include "support/files.h"

using Zanth::UString;
using Zanth::System::ConfigurationElement;

namespace {

// The first value of `key` in `file`, as the loader names a fact that the file lacks.
UString FirstOrUnknown(const UString& file, const char* key) {
  std::vector<UString> values;
  if (!ConfigurationElement::GetStringArray(file, key, values) || values.empty()) return "Unknown";
  return values.front();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const UString key{std::string(input.Until('\n'))};
  const std::string library = test::WriteTempFile("lib.so", "not a library");
  const UString facts{test::WriteTempFile("lib.so.facts", input.Rest())};

  std::vector<UString> values;
  fuzz::Require(ConfigurationElement::GetStringArray(facts, key, values), "a written file reads");
  UString first;
  const bool found = ConfigurationElement::GetString(facts, key, first);
  fuzz::Require(found == !values.empty(), "a single value is found when there are values");
  fuzz::Require(!found || first == values.front(), "the single value is the first");

  bool mismatch = false;
  UString expected, message;
  const UString level = LDR_CheckCompilerLevel(library.c_str(), &mismatch, &expected, &message);
  fuzz::Require(level == FirstOrUnknown(facts, "compiler_level"), "the level is the file's");
  fuzz::Require(mismatch == (level != expected), "a mismatch is a level other than the expected");
  fuzz::Require(mismatch == !message.empty(), "a mismatch, and only one, is explained");

  UString detail, release;
  bool is_signed = true;
  LDR_CheckFileSignature(library.c_str(), &detail, &release, &is_signed);
  fuzz::Require(detail == FirstOrUnknown(facts, "signature"), "the signature is the file's");
  fuzz::Require(release == FirstOrUnknown(facts, "signing_release"), "the release is the file's");
  fuzz::Require(is_signed == (detail != UString("Unknown")), "signed when a signature is given");
  return 0;
}
