#include "state/state_algorithms.h"

#include <algorithm>

#include "korv/format.h"
#include "qelutils/app/state_manager.h"

namespace Zanth::State {

void DataAlgorithms::SetState(IData& data, IValue* value, int stateId, bool on,
                              IManagerData* manager, bool notifyExcluded, bool byExclusion,
                              bool skipNullResponders) {
  if (value == nullptr) return;
  // States of no group stay independent of one another.
  const char* group = value->AskMutuallyExclusiveGroup();
  if (!byExclusion && on && group != nullptr && *group != '\0') {
    SwitchOffOthersOfGroup(data, stateId, group, manager, notifyExcluded);
  }
  value->SetState(on);
  if (byExclusion && !notifyExcluded) return;
  Report(data, *value, stateId, manager, skipNullResponders);
}

void DataAlgorithms::SwitchOffOthersOfGroup(IData& data, int stateId, const String& group,
                                            IManagerData* manager, bool notifyExcluded) {
  IdVector ids;
  data.AskAllStates(ids);
  for (const int other : ids) {
    if (other == stateId || !data.AskState(other)) continue;
    const char* its_group = data.AskMutuallyExclusiveGroup(other);
    if (its_group != nullptr && group == its_group) {
      data.SetState(other, false, manager, notifyExcluded, true);
    }
  }
}

void DataAlgorithms::Report(const IData& data, const IValue& value, int stateId,
                            IManagerData* manager, bool skipNullResponders) {
  for (int i = 0; i < value.Size(); ++i) {
    void* responder = value.AskResponder(i);
    if (responder == nullptr && skipNullResponders) continue;
    IdVector bound;
    data.AskStatesOnResponder(responder, bound);
    for (const std::size_t bit : {kVisibilityBit, kSensitivityBit}) {
      IdVector driving;
      std::copy_if(bound.begin(), bound.end(), std::back_inserter(driving),
                   [&](int id) { return data.AskStateActions(id, responder).test(bit); });
      const bool result = data.Compute(driving);
      if (manager != nullptr) {
        manager->OnStateChanged(stateId, static_cast<int>(bit), result, responder);
      }
    }
  }
}

bool DataAlgorithms::Compute(const IData& data, const IdVector& ids) {
  return std::none_of(ids.begin(), ids.end(), [&](int id) { return data.AskState(id); });
}

void DataAlgorithms::Iterate(const IData& data, IManagerData* manager, int mode) {
  if (manager == nullptr) return;
  IdVector ids;
  data.AskAllStates(ids);
  // Each flag is read on reaching its state: a refresh switches later states off on its way.
  for (const int id : ids) {
    if (data.Exists(id)) manager->IterateMethod(id, data.AskState(id), mode);
  }
}

int DataAlgorithms::AskForNewStateId(const IData& data, const IData* other) {
  IdVector taken;
  data.AskAllStates(taken);
  if (other != nullptr) other->AskAllStates(taken);
  std::sort(taken.begin(), taken.end());
  int candidate = kFirstNewStateId;
  for (const int id : taken) {
    if (id == candidate) ++candidate;
  }
  return candidate;
}

bool DataAlgorithms::HasGroupName(const IData& data, const String& name) {
  IdVector ids;
  data.AskAllStates(ids);
  return std::any_of(ids.begin(), ids.end(), [&](int id) {
    const char* group = data.AskMutuallyExclusiveGroup(id);
    return group != nullptr && name == group;
  });
}

String DataAlgorithms::AskUniqueMutExGroupName(const IData& data, const IData* other,
                                               const char* base) {
  String candidate = base;
  for (int counter = 1;
       data.HasGroupName(candidate) || (other != nullptr && other->HasGroupName(candidate));
       ++counter) {
    candidate = String(base) + Format("%d", counter).c_str();
  }
  return candidate;
}

}  // namespace Zanth::State
