// The error codes of the units module.
#pragma once

namespace Zanth::Part::Unit {

inline constexpr int kFirstErrorCode = 3955000;

inline constexpr int kUnknownSystemUnitIdError = 3955001;
inline constexpr int kUnknownOldUnitError = 3955002;
inline constexpr int kInvalidUnitSystemError = 3955003;
inline constexpr int kSystemUnitNameCannotBeSetError = 3955004;
inline constexpr int kInvalidUnitContextError = 3955005;
inline constexpr int kInvalidUnitForEditError = 3955006;
inline constexpr int kInvalidMeasureError = 3955007;
inline constexpr int kInvalidUnitTypeError = 3955008;
inline constexpr int kModuleAlreadyInitializedError = 3955009;
inline constexpr int kInvalidSystemMeasureError = 3955010;
inline constexpr int kDuplicateBadgeError = 3955011;
inline constexpr int kMissingBadgeError = 3955012;  ///< Raised for a duplicate badge too.
inline constexpr int kInvalidDimensionsKeyError = 3955013;
inline constexpr int kInvalidQuantityError = 3955014;  ///< Has no registered text.

/// A code of the system services, which the listings raise for a null output.
inline constexpr int kNullPointerError = 68;

}  // namespace Zanth::Part::Unit
