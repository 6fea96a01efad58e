#include "os/user_folder.h"

#include <sys/stat.h>

namespace Zanth::Os {

void MakeUserFolder(const std::string& path) {
  for (std::size_t end = path.find('/', 1); end != std::string::npos;
       end = path.find('/', end + 1)) {
    mkdir(path.substr(0, end).c_str(), S_IRWXU);
  }
  mkdir(path.c_str(), S_IRWXU);
}

}  // namespace Zanth::Os
