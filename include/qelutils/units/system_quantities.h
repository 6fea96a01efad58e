// The quantities of the system root: their registration, the run-wide lookups over them, and
// copying them into parts. The 181 built-in ones are created by the first call that needs them, and
// again after an undo has removed them. Nothing here takes a lock.
#pragma once

#include <utility>
#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/systems.h"

namespace Zanth::Part::Unit::Private {

/// The number of a built-in rational quantity, from 0.
using RationalQuantityType = int;
inline constexpr int kRationalQuantityCount = 19;

/// A row of the built-in rational quantities. Its texts live as long as the process.
struct RationalQuantityData {
  RationalQuantityType m_quantityType;  ///< The row's position.
  const char* m_name;
  const char* m_localizedName;
  const char* m_description;
  const char* m_localizedDescription;
  const char* m_abbreviation;
  DBFormat m_dbFormat;
  /// Names of system measures, each with its exponent, in the order that defines the measure.
  std::vector<std::pair<const char*, int>> m_constituents;

  RationalQuantityType GetQuantityType() const { return m_quantityType; }
};

QELUTILS_API void CreateSystemQuantities();
/// Forgets all quantities, so that the next lookup creates the built-in ones again.
QELUTILS_API void ResetSystemQuantityMaps();

/// Lists a quantity in its own root, unless its name is taken there. In the system root it also
/// registers the names.
QELUTILS_API void AddQuantityToTable(Quantity* quantity);
/// Enters a quantity of the system root into its table and the lookups. A name that clashes with
/// another's raises kInvalidQuantityError; what was entered stays.
QELUTILS_API void RegisterSystemQuantityNames(Quantity* quantity);

/// In the order of registration. The vector changes with the next registration or undo.
QELUTILS_API const QuantityRefVector& GetSystemQuantityRefs();
/// Replaces the contents of `quantities` with those that still exist.
QELUTILS_API void GetSystemQuantities(QuantityRefVector* quantities);

/// In any letter case. A miss, and the empty text, give an empty handle.
QELUTILS_API QuantityRef GetSystemQuantityWithName(const UString& name);
QELUTILS_API QuantityRef GetSystemQuantityWithLocalizedName(const UString& name);
/// By either.
QELUTILS_API QuantityRef GetSystemQuantityWithString(const UString& text);

/// The row of a built-in rational quantity; null outside 0 to 18.
QELUTILS_API const RationalQuantityData* GetRationalQuantityData(const RationalQuantityType& type);
/// The built-in rational quantity whose name or localized name is exactly `text`, made in the
/// system root on the first request; empty for none.
QELUTILS_API QuantityRef GetRationalQuantity(const UString& text);
QELUTILS_API QuantityRef GetRationalQuantityWithName(const UString& name);
QELUTILS_API QuantityRef GetRationalQuantityWithLocalizedName(const UString& name);
/// The quantity of a row, made when it is missing; empty for null or a measure that cannot be made.
QELUTILS_API QuantityRef FindRationalQuantity(const RationalQuantityData* row);

/// Gives the part of `context` a proxy or copy of `quantity`, and of the parents that it lacks.
/// Null gives null. Raises kInvalidUnitContextError without a unit root, kInvalidUnitForEditError
/// in the system root.
QELUTILS_API Quantity* CopyQuantityIntoContext(const Quantity* quantity,
                                               const OM::MethodicObject* context);

}  // namespace Zanth::Part::Unit::Private
