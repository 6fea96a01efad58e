// The algorithms that every store of state data follows, written once over the IData interface.
#pragma once

#include "qelutils/app/state_data.h"

namespace Zanth::State {

class DataAlgorithms {
 public:
  /// `value` is the store's own value of `stateId`, null when there is none. A store whose
  /// responders may read null, once deleted, passes over them.
  static void SetState(IData& data, IValue* value, int stateId, bool on, IManagerData* manager,
                       bool notifyExcluded, bool byExclusion, bool skipNullResponders = false);
  static bool Compute(const IData& data, const IdVector& ids);
  static void Iterate(const IData& data, IManagerData* manager, int mode);
  static int AskForNewStateId(const IData& data, const IData* other);
  static bool HasGroupName(const IData& data, const String& name);
  static String AskUniqueMutExGroupName(const IData& data, const IData* other, const char* base);

 private:
  static void SwitchOffOthersOfGroup(IData& data, int stateId, const String& group,
                                     IManagerData* manager, bool notifyExcluded);
  static void Report(const IData& data, const IValue& value, int stateId, IManagerData* manager,
                     bool skipNullResponders);
};

}  // namespace Zanth::State
