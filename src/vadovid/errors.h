// How the model deals with errors of the client's hooks.
#pragma once

#include <exception>
#include <optional>
#include <source_location>

#include "korv/error.h"

namespace Zanth::Vaziver::VADOvid {

/// Runs `body`; an error is logged and goes no further. For destructors.
template <class Body>
void LogErrorsOf(Body body, std::source_location where = std::source_location::current()) {
  try {
    body();
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, where);
    error.Report();
    error.MarkHandled();
  }
}

/// Holds the first error of several steps, to raise it once they are all done.
class HeldError {
 public:
  template <class Body>
  bool Run(Body body, std::source_location where = std::source_location::current()) {
    try {
      body();
      return true;
    } catch (const std::exception& caught) {
      if (!m_error) m_error = Error::Capture(caught, where);
      return false;
    }
  }
  bool HasError() const { return m_error.has_value(); }
  void RaiseIfAny() const {
    if (m_error) m_error->Rethrow();
  }

 private:
  std::optional<Error::Exception> m_error;
};

}  // namespace Zanth::Vaziver::VADOvid
