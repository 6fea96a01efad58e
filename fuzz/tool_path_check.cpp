// The "TOOL PATH/" check takes any counted text, stays within its length and answers 0 or 1.
#include <cstring>
#include <vector>

#include "fuzz.h"
#include "qelutils/clfile/clsf_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> message(sizeof(std::int32_t) + size);
  const auto length = static_cast<std::int32_t>(size);
  std::memcpy(message.data(), &length, sizeof length);
  if (size > 0) std::memcpy(message.data() + sizeof length, data, size);
  int invalid = -1;
  fuzz::Require(CLSF_check_tool_path_statement(reinterpret_cast<const C_MSG_PTR*>(message.data()),
                                               &invalid) == 0);
  fuzz::Require(invalid == 0 || invalid == 1, "the statement is valid or not");
  return 0;
}
