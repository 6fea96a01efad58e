#pragma once

#include "korv/error.h"

namespace Zanth::System::Threading {

/// Runs `body` where nobody above could catch anything. Answers its result, or logs its exception
/// and answers that error's code.
template <class Body>
int Contain(Body&& body) {
  try {
    return body();
  } catch (const std::exception& caught) {
    const Error::Exception error = Error::Capture(caught);
    error.Report();
    return error.GetCode();
  } catch (...) {
    Error::Severe(KORV_HERE, Error::kForeignException, "Unknown exception on a thread").Report();
    return Error::kForeignException;
  }
}

}  // namespace Zanth::System::Threading
