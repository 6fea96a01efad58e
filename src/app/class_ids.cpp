// The numbers of the classes that register with the object manager, each defined here once so
// that every library that uses one shares it.
#include "qelutils/app/release_stamps.h"
#include "qelutils/app/stored_state.h"
#include "qelutils/app/stored_state_manager.h"
#include "qelutils/app/versioning_service.h"

namespace Zanth::System {

int NativeVersionClassId = OM::kNoClass;
int RenewRecordClassId = OM::kNoClass;
int NativeVersioningServiceClassId = OM::kNoClass;

}  // namespace Zanth::System

namespace Zanth::State {

int ODataClassId = OM::kNoClass;
int OValueClassId = OM::kNoClass;
int SListClassId = OM::kNoClass;

}  // namespace Zanth::State

namespace Zanth::State {

int OManagerClassId = OM::kNoClass;
int EnablerDataClassId = OM::kNoClass;
int EnablerDataEvClassId = OM::kNoClass;

}  // namespace Zanth::State
