// Tells a coverage tool which mode the application is in, so that it can keep their results apart.
#pragma once

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::System {

class KORV_API ICodeCoverage {
 public:
  virtual ~ICodeCoverage() = default;
  virtual void EnterMode(const char* mode) = 0;
  virtual void LeaveMode(const char* mode) = 0;

  /// The text of the latest such call; empty before the first.
  virtual UString GetLastEnteredMode() const = 0;
  virtual UString GetLastLeftMode() const = 0;
};

/// Never null; lives for the run and belongs to the UI thread.
KORV_API ICodeCoverage* GetICodeCoverage();

}  // namespace Zanth::System
