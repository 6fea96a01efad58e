#include "korv/process_statistics.h"

#include <cstdlib>
#include <string_view>

#include "os/file.h"

namespace {

/// The size in a line such as "VmPeak:   1234 kB".
std::uint64_t BytesAfter(const std::string& status, std::string_view label) {
  constexpr std::uint64_t kKilobyte = 1024;
  const std::size_t at = status.find(label);
  return at != status.npos ? std::strtoull(&status[at + label.size()], nullptr, 10) * kKilobyte : 0;
}

}  // namespace

void BSM_ask_process_statistics(BSM_process_statistics_s* statistics) {
  std::string status;
  Zanth::Os::File file;
  if (file.Open("/proc/self/status", Zanth::Os::File::Mode::Read) == 0) file.ReadRest(status);
  *statistics = {BytesAfter(status, "\nVmPeak:"), BytesAfter(status, "\nVmHWM:")};
}
