// Values that the CL statements, their records and the shared blocks agree on.
#pragma once

namespace Zanth::Clsf {

/// Degrees and radians as CL files have always turned them, to the last bit; the exact quotient
/// of pi would differ in the final digit.
inline constexpr double kRadiansPerDegree = 0.01745329251994328;
inline constexpr double kDegreesPerRadian = 57.29577951308235;

/// The major words whose statement carries a text after its slash, by their vocabulary codes.
enum TextWord : int {
  kWordDisply = 1021,
  kWordPprint = 1044,
  kWordPartno = 1045,
  kWordInsert = 1046,
  kWordMach = 1199,
};

}  // namespace Zanth::Clsf
