// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "qelutils/core/qel_trcol.h"
#include "qelutils/core/vechash.h"

namespace Zanth {

int QEL_TRCOLClassId = OM::kNoClass;
int VECHASH_elemClassId = OM::kNoClass;
int VECHASH_hashheadClassId = OM::kNoClass;
int VECHASH_tableClassId = OM::kNoClass;

}  // namespace Zanth
