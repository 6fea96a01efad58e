// Exception patterns and library names on any bytes: the question never raises, and a name that
// is no automation library is never an exception. The pattern file stays in the private folder.
#include <string>

#include "fuzz.h"
#include "korv/file_types.h"
#include "qelutils/automation/mdp_exceptions.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string patterns(input.Until('\0'));
  setenv("RIZED_MDP_AUTOMATION_EXCEPTION_FILE",
         test::WriteTempFile("exceptions.txt", patterns).c_str(), 1);
  while (!input.IsEmpty()) {
    const std::string leaf(input.Until('\n'));
    QELOPEN_ResetExceptionsMap();
    const bool exception = QELOPEN_is_mdp_exception(("/apps/application/" + leaf).c_str());
    int type = CFI_TYPE_UNKNOWN;
    CFI_get_file_type(leaf.c_str(), false, &type);
    if (type == CFI_TYPE_UNKNOWN || type == CFI_TYPE_TEXT) {
      fuzz::Require(!exception, "only automation libraries are exceptions");
    }
  }
  return 0;
}
