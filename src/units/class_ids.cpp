// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/old_type.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantity.h"
#include "qelutils/units/system_type.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit {

// These are plain variables, not constants, so a number can be stored in them at run time; until
// then they hold kNoClass, and code that compares class numbers earlier sees that value. Making
// one const would also give it internal linkage unless its declaration says extern, and other
// sources could no longer link to it.
int CustomMeasureClassId = OM::kNoClass;
int CustomTypeClassId = OM::kNoClass;
int MeasureClassId = OM::kNoClass;
int BasicMeasureClassId = OM::kNoClass;
int StringToTypeMapClassId = OM::kNoClass;
int MeasuresTableClassId = OM::kNoClass;
int QuantitiesTableClassId = OM::kNoClass;
int QuantityClassId = OM::kNoClass;
int BasicQuantityClassId = OM::kNoClass;
int CustomQuantityClassId = OM::kNoClass;
int RationalMeasureClassId = OM::kNoClass;
int RationalTypeClassId = OM::kNoClass;
int SystemRootObjectClassId = OM::kNoClass;
int RootObjectProxyClassId = OM::kNoClass;
int SystemMeasureClassId = OM::kNoClass;
// Proxies have variables separate from those of the objects they are named after, so a test
// against SystemMeasureClassId does not by itself consult this one.
int ProxySystemMeasureClassId = OM::kNoClass;
int SystemQuantityClassId = OM::kNoClass;
int ProxySystemQuantityClassId = OM::kNoClass;
int TypeClassId = OM::kNoClass;

int OldTypeClassId = OM::kNoClass;
int SystemTypeClassId = OM::kNoClass;

}  // namespace Zanth::Part::Unit
