// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "korv/om/attributes.h"
#include "korv/om/collections.h"
#include "korv/om/graph.h"
#include "korv/om/object.h"
#include "korv/om/part.h"
#include "korv/om/text_object.h"

namespace Zanth::OM {

int OptAttValueClassId = kNoClass;
int SetClassId = kNoClass;
int HashSetClassId = kNoClass;
int TwoHashSetClassId = kNoClass;
int UnrecordedTwoHashSetClassId = kNoClass;
int RootObjectClassId = kNoClass;
int HostObjectClassId = kNoClass;
int Utf8TextObjectClassId = kNoClass;

int ObjectClassId = kNoClass;
int MethodicObjectClassId = kNoClass;
int TaggedObjectClassId = kNoClass;
int SubObjectClassId = kNoClass;
int StubClassId = kNoClass;
int& StorableObjectClassId = TaggedObjectClassId;

int& Detail::BindClassId(int& variable) noexcept { return variable; }

}  // namespace Zanth::OM

namespace Zanth {

int OM_int_object_mapClassId = OM::kNoClass;
int OM_string_object_mapClassId = OM::kNoClass;
int PART_partClassId = OM::kNoClass;

}  // namespace Zanth
