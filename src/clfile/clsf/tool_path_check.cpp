#include <string_view>

#include "korv/legacy_text.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "korv/unicode.h"
#include "korv/ustring.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/core/qel_string.h"

namespace {

constexpr std::size_t kShortest = 18;
constexpr std::size_t kLongest = 133;
constexpr std::string_view kMajorWord = "TOOL PATH/";
constexpr std::string_view kToolWord = ",TOOL,";
constexpr std::size_t kNameBytes = 385;
constexpr std::size_t kNameChars = 128;

bool IsValid(std::string_view statement) {
  const std::size_t chars = Zanth::UString(statement).length_in_chars();
  if (chars < kShortest || chars > kLongest || !statement.starts_with(kMajorWord)) return false;
  const std::size_t comma = statement.find(',');
  if (comma == std::string_view::npos || comma == kMajorWord.size()) return false;
  const std::string name(statement.substr(kMajorWord.size(), comma - kMajorWord.size()));
  if (STR_exceeds_limits(name.c_str(), kNameBytes, kNameChars)) return false;
  if (!TEXT_isalpha(Zanth::Unicode::First(name).code) ||
      QEL_STRING_contain_illegal_char(name.c_str())) {
    return false;
  }
  const std::string_view tail = statement.substr(comma);
  if (!tail.starts_with(kToolWord)) return false;
  return CheckString(Zanth::UString(tail.substr(kToolWord.size())), false, nullptr);
}

}  // namespace

int CLSF_check_tool_path_statement(const C_MSG_PTR* statement, int* invalid) {
  char* text = nullptr;
  const int status = CMSG_convert_cmsg_to_c(statement, &text);
  if (status != 0) return status;
  *invalid = IsValid(text) ? 0 : 1;
  SM_free(text);
  return 0;
}
