/*
 * Remembers the last mode entered and the last mode left, each on its own, with no nesting or
 * matching of the two.
 */
#include "korv/code_coverage.h"

namespace Zanth::System {
namespace {

class CodeCoverageImpl final : public ICodeCoverage {
 public:
  void EnterMode(const char* mode) override { m_entered = mode; }
  void LeaveMode(const char* mode) override { m_left = mode; }
  UString GetLastEnteredMode() const override { return m_entered; }
  UString GetLastLeftMode() const override { return m_left; }

 private:
  UString m_entered;
  UString m_left;
};

}  // namespace

ICodeCoverage* GetICodeCoverage() {
  // Created on first use and not deleted, so the pointer stays usable during shutdown.
  static ICodeCoverage* const coverage = new CodeCoverageImpl;
  return coverage;
}

}  // namespace Zanth::System
