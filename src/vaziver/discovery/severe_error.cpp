/*
 * Turns a caught exception into a severe error that rule firing can hold and rethrow later.
 */
#include "discovery/severe_error.h"

#include <vector>

namespace Zanth::Vaziver::Discovery {

Error::Exception AsSevereError(const std::exception& caught, const char* file, int line) {
  Error::Exception error = Error::Capture(caught, file, line);
  if (error.GetKind() == Error::Exception::Kind::Severe) return error;
  const std::vector<Error::SourcePosition>& positions = error.GetPositions();
  // The first position goes in through the constructor, so the loop starts at 1. With positions a
  // and b, a is set here and b is added below; with none, the handler's own position is used.
  Error::Severe severe(positions.empty() ? file : positions.front().file.c_str(),
                       positions.empty() ? line : positions.front().line, error.GetCode(),
                       error.GetMessage());
  for (std::size_t i = 1; i < positions.size(); ++i) {
    severe.AddPosition(positions[i].file.c_str(), positions[i].line, positions[i].mode);
  }
  return severe;
}

}  // namespace Zanth::Vaziver::Discovery
