/*
 * Holds the process-wide parameter state: the zero-filled word array and the single object through
 * which the frame and shift are read and replaced as whole values.
 */
#include "qelmath/acom.h"

std::int32_t acom[Zanth::Acom::kWordCount] = {};

namespace {

class ParameterAccess final : public Zanth::Part::IAcomParameterAccess {
 public:
  Frame GetFrame() const override { return m_frame; }
  void SetFrame(const Frame& frame) override { m_frame = frame; }
  Shift GetShift() const override { return m_shift; }
  void SetShift(const Shift& shift) override { m_shift = shift; }

 private:
  Frame m_frame = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  Shift m_shift = {};
};

// Initialised at compile time, so code that runs during static initialisation already finds the
// identity frame.
constinit ParameterAccess g_parameters;

}  // namespace

Zanth::Part::IAcomParameterAccess* Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess() {
  return &g_parameters;
}
