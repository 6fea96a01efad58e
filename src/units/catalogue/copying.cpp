// Bringing measures, unit types and quantities into a part.
#include "korv/log.h"
#include "model/access.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {
namespace {

// Measures and unit types are copied by the system root's own operations, which are known by
// their name; the quantities' copy names no module and reports this file.
constexpr const char* kSourceName = kSystemTablesSource;
constexpr const char* kQuantitySource = __FILE__;

constexpr const char* kMeasureIntoInvalidContext =
    "Attempt to copy a measure into an invalid context";
constexpr const char* kQuantityIntoInvalidContext =
    "Attempt to copy a quantity into an invalid context";

IRootObject& TargetRoot(const OM::MethodicObject* context, const char* message,
                        const char* source) {
  IRootObject* root = context != nullptr ? context->GetUnitRoot() : nullptr;
  if (root == nullptr) ERROR_raise(source, __LINE__, kInvalidUnitContextError, message);
  return *root;
}

void RefuseSystemRoot(const IRootObject& root, const char* message, const char* source) {
  if (IsSystemRoot(&root)) ERROR_raise(source, __LINE__, kInvalidUnitForEditError, message);
}

// Logs how `arriving` differs from the context's type of that name, which wins.
void LogDifferences(const Type& arriving, const Type& resident) {
  if (!arriving.IsUserDefined() && !resident.IsUserDefined()) return;
  const bool otherSymbol = !resident.GetSymbol().equal_i(arriving.GetSymbol());
  const bool otherData = resident.GetConversionData(METRIC_UNIT_SYSTEM) !=
                         arriving.GetConversionData(METRIC_UNIT_SYSTEM);
  if (arriving.IsUserDefined()) {
    if (otherSymbol) {
      ERROR_lprintf(
          "Attempt to create a custom unit type with same name (%s) as an existing unit type, but "
          "with a different symbol (%s).\n",
          resident.GetName(), arriving.GetSymbol());
    }
    if (otherData) {
      ERROR_lprintf(
          "Attempt to create a custom unit type with same name (%s) as an existing unit type, but "
          "with different conversion data.\n",
          arriving.GetName());
    }
    return;
  }
  if (otherSymbol) {
    ERROR_lprintf(
        "Attempt to insert a built-in unit type with same name (%s) as a custom unit type in the "
        "context that has a different symbol (%s).\n",
        resident.GetName(), resident.GetSymbol());
  }
  if (otherData) {
    ERROR_lprintf(
        "Attempt to insert a built-in unit type with same name (%s) as a custom unit type in the "
        "context, but with different conversion data.\n",
        resident.GetName());
  }
}

Quantity* CopyOneQuantity(const Quantity& quantity, const OM::MethodicObject* context) {
  Quantity* copy = quantity.CopyObject(Receiving(context));
  if (copy == nullptr) {
    ERROR_raise(kQuantitySource, __LINE__, kInvalidQuantityError,
                "Attempt to create a new unit quantity failed");
  }
  if (QuantitiesTable* table = context->GetUnitRoot()->GetQuantitiesTable(true))
    table->AddQuantityObject(copy);
  return copy;
}

// The parents of `quantity` that `root` lacks, nearest first.
std::vector<const Quantity*> MissingParents(const Quantity& quantity, const IRootObject& root) {
  std::vector<const Quantity*> missing;
  const QuantityRefVector chain = ParentChain(QuantityRef(&quantity));
  for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
    if (Stored(chain[i])->GetUnitRoot() == &root || root.GetQuantityObject(chain[i]) != nullptr)
      break;
    missing.push_back(Stored(chain[i]));
  }
  return missing;
}

}  // namespace

Measure* CopyMeasureIntoContext(const Measure* measure, const OM::MethodicObject* context) {
  const IRootObject& root = TargetRoot(context, kMeasureIntoInvalidContext, kSourceName);
  if (measure == nullptr) return nullptr;
  RefuseSystemRoot(root, "Attempt to create a new unit measure type in the system unit root",
                   kSourceName);
  const bool copiesItself =
      IsUnitless(*measure) || measure->GetQfUnitMeasureType() == QF_MEASURE_USER_DEFINED;
  OM::MethodicObject* const receiver = Receiving(context);
  Measure* copy = copiesItself ? measure->CopyObject(receiver)
                               : ProxySystemMeasureFactory::CreateProxySystemMeasure(
                                     receiver, MeasureRef(measure));
  if (copy == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError,
                "Attempt to create a new unit measure failed");
  }
  if (MeasuresTable* table = root.GetMeasuresTable()) table->AddMeasureObject(copy);
  return copy;
}

Type* CopyTypeIntoContext(const Type* type, const OM::MethodicObject* context) {
  // A type is refused in the words of its measure, which it would have to bring along.
  const IRootObject& root = TargetRoot(context, kMeasureIntoInvalidContext, kSourceName);
  if (type == nullptr) return nullptr;
  MeasureRef seen(type);
  seen.SetContext(context);
  Measure* measure = seen.GetMeasure();
  if (measure == nullptr) RaiseInvalidMeasureRef();

  const UString name = type->GetName();
  if (Type* resident = FindType(
          *measure, [&](const Type& each) { return name.equal_i(View(each.GetNameChars())); })) {
    LogDifferences(*type, *resident);
    return resident;
  }
  RefuseSystemRoot(root, "Attempt to create a new unit type in the system unit root", kSourceName);
  Type* copy = type->CopyObject(Receiving(context));
  measure->AddType(copy);
  return copy;
}

Measure* CopyMeasureIntoContext(Measure* measure, OM::MethodicObject* context) {
  return CopyMeasureIntoContext(static_cast<const Measure*>(measure),
                                static_cast<const OM::MethodicObject*>(context));
}

Type* CopyTypeIntoContext(Type* type, OM::MethodicObject* context) {
  return CopyTypeIntoContext(static_cast<const Type*>(type),
                             static_cast<const OM::MethodicObject*>(context));
}

Quantity* CopyQuantityIntoContext(const Quantity* quantity, const OM::MethodicObject* context) {
  const IRootObject& root = TargetRoot(context, kQuantityIntoInvalidContext, kQuantitySource);
  if (quantity == nullptr) return nullptr;
  RefuseSystemRoot(root, "Attempt to create a new unit quantity type in the system unit root",
                   kQuantitySource);
  // Each copy asks for its parent. From the top down that is there already, so a long chain does
  // not become a deep recursion.
  const std::vector<const Quantity*> parents = MissingParents(*quantity, root);
  for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent)
    CopyOneQuantity(**parent, context);
  return CopyOneQuantity(*quantity, context);
}

}  // namespace Zanth::Part::Unit::Private
