// The parameters of an ACTION, split from any text, keep their quotes, and written back with
// their quotes escaped they split into the same parameters again.
#include <string>
#include <vector>

#include "fuzz.h"
#include "qelutils/app/toolbars.h"

namespace {

std::vector<Zanth::UString> Split(const std::string& list) {
  std::vector<Zanth::UString> parameters;
  TBR_split_function_parameters(list, parameters);
  return parameters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Zanth::UString> parameters =
      Split(std::string(reinterpret_cast<const char*>(data), size));
  std::string written;
  for (const Zanth::UString& parameter : parameters) {
    const std::string_view text = parameter.view();
    fuzz::Require(text.size() >= 2 && text.front() == '"' && text.back() == '"', "quoted");
    if (!written.empty()) written += ", ";
    written += '"';
    for (const char c : text.substr(1, text.size() - 2)) {
      if (c == '"') written += '\\';
      written += c;
    }
    written += '"';
  }
  fuzz::Require(Split(written) == parameters, "written back, they split alike");
  return 0;
}
