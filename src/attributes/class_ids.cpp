// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "qelutils/attributes/data_elements.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/extension_data.h"
#include "qelutils/attributes/key_sets.h"
#include "qelutils/attributes/validation.h"

namespace Zanth::Attr {

int TAttributeDescriptionDepositoryCollectorClassId = OM::kNoClass;
int ObjectByKeyAttributesHashSetClassId = OM::kNoClass;
int ObjectByKeyAttributesWithoutRevHashSetClassId = OM::kNoClass;
int ValidationResultClassId = OM::kNoClass;

}  // namespace Zanth::Attr

namespace Zanth::BaseTypes {

int BoolElementClassId = OM::kNoClass;
int BoolArrayElementClassId = OM::kNoClass;
int ByteElementClassId = OM::kNoClass;
int ByteArrayElementClassId = OM::kNoClass;
int IntElementClassId = OM::kNoClass;
int IntArrayElementClassId = OM::kNoClass;
int Int64ElementClassId = OM::kNoClass;
int Int64ArrayElementClassId = OM::kNoClass;
int DoubleElementClassId = OM::kNoClass;
int DoubleArrayElementClassId = OM::kNoClass;
int UStringElementClassId = OM::kNoClass;
int UStringArrayElementClassId = OM::kNoClass;
int KvrTagElementClassId = OM::kNoClass;
int KvrTagArrayElementClassId = OM::kNoClass;
int SubObjectElementClassId = OM::kNoClass;
int SubObjectArrayElementClassId = OM::kNoClass;
int TagElementClassId = OM::kNoClass;
int TagArrayElementClassId = OM::kNoClass;
int OneWayTagElementClassId = OM::kNoClass;
int OneWayTagArrayElementClassId = OM::kNoClass;
int PointerElementClassId = OM::kNoClass;
int PointerArrayElementClassId = OM::kNoClass;
int OneWayPointerElementClassId = OM::kNoClass;
int OneWayPointerArrayElementClassId = OM::kNoClass;
int DataElementClassId = OM::kNoClass;
int ReferenceElementClassId = OM::kNoClass;
int ExtensionDataClassId = OM::kNoClass;

}  // namespace Zanth::BaseTypes
