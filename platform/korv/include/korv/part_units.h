// The units of a part, as the procedural layer knows them.
#pragma once

#include "korv/export.h"

enum PART_units : int {
  PART_UNITS_METRIC = 0,
  PART_UNITS_ENGLISH = 1,
  PART_UNITS_OTHER = 2,  ///< Any other state, such as no part at all; it has no unit system.
  PART_UNITS_SI = 3,
  PART_UNITS_MICRO_SCALE = 4,
};

namespace Zanth::Part {

/// Answers for the settings of parts, which layers above this one keep.
class KORV_API IParameterAccess {
 public:
  /// Never null. Until the host installs its own, every answer is PART_UNITS_OTHER.
  static const IParameterAccess* GetPartParameterAccess();
  /// For the host. `access` is not owned; null removes it.
  static void SetPartParameterAccess(const IParameterAccess* access);

  /// For the host: the tag of the part that the user works in, 0 for none.
  static void SetCurrentPart(unsigned part);

  /// The units of the part with that tag; PART_UNITS_OTHER when there is none.
  virtual PART_units GetPartUnits(unsigned part) const = 0;
  PART_units GetCurrentPartUnits() const;

 protected:
  ~IParameterAccess() = default;
};

}  // namespace Zanth::Part
