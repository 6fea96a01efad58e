// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "qelutils/automation/color_width.h"

namespace Zanth::Vaziver {

int CDFClassId = OM::kNoClass;
int ColorDefinitionClassId = OM::kNoClass;
int WidthDefinitionClassId = OM::kNoClass;
int ColorWidthClassId = OM::kNoClass;
int CustomWidthClassId = OM::kNoClass;
int ConfiguredBitmapHolderClassId = OM::kNoClass;

}  // namespace Zanth::Vaziver
