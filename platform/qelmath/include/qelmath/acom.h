// What the numbered routines of the older generation share through this library: a block of
// integers and the work coordinate system. Neither is guarded; they belong to the UI thread.
#pragma once

#include <array>
#include <cstdint>

#include "qelmath/export.h"

namespace Zanth::Acom {

inline constexpr int kWordCount = 1034;

// The words of `acom` that have a known use, counted from 0.
inline constexpr int kDirectoryColumns = 76;   ///< The columns of a directory listing.
inline constexpr int kErrorListingOpen = 927;  ///< The listing device is open for the error list.
inline constexpr int kReplayRunning = 1002;    ///< Above 0 while a tool path is being replayed.
inline constexpr int kUpperSlotStates = 1017;  ///< Three bits for each of edit slots 3 to 10.
inline constexpr int kProcessorMode = 1021;    ///< Which kind of statements is being processed.
inline constexpr int kFailureLevel = 1022;     ///< 2 once a damaged edit file has been met.
inline constexpr int kRunningModule = 1024;    ///< The number of the running legacy module.
inline constexpr int kErrorsToProgram = 1025;  ///< Lowest byte: a legacy program takes the errors.
inline constexpr int kLowerSlotStates = 1033;  ///< Three bits for each of edit slots 1 and 2.

}  // namespace Zanth::Acom

/// The shared parameter block; all zero at first.
extern QELMATH_API std::int32_t acom[Zanth::Acom::kWordCount];

namespace Zanth::Part {

/// The settings of the work part that the numbered routines compute with. The host keeps them
/// up to date.
class QELMATH_API IAcomParameterAccess {
 public:
  using Frame = std::array<double, 12>;  ///< Axes X, Y and Z, then the origin; see frames.h.
  using Shift = std::array<double, 3>;

  /// The one instance of the run; never null.
  static IAcomParameterAccess* GetAcomParameterAccess();

  /// The work coordinate system in absolute coordinates; at first the identity.
  virtual Frame GetFrame() const = 0;
  virtual void SetFrame(const Frame& frame) = 0;

  /// The shift of the working frame that intersections with arcs take out; at first zero.
  virtual Shift GetShift() const = 0;
  virtual void SetShift(const Shift& shift) = 0;

 protected:
  ~IAcomParameterAccess() = default;
};

}  // namespace Zanth::Part
