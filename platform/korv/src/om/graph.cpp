// Referencers and traversal.
#include "korv/om/graph.h"

#include <algorithm>

#include "korv/error.h"
#include "om/collections.h"
#include "om/manager.h"
#include "om/object_array.h"
#include "om/slots.h"

using namespace Zanth::OM;

namespace {

// Links from entries of sets and maps carry no attribute, so being a member of a collection does
// not count as being referenced.
bool IsTwoWay(const AttributeInfo* attribute) {
  return attribute != nullptr && (attribute->flags & kTwoWay) != 0;
}

}  // namespace

std::vector<Object*> OM_find_referencers(const Object* object) {
  std::vector<Object*> referencers;
  if (!OM_valid_pointer(object)) return referencers;
  Manager::ForEachLinkTo(object, [&](Object* holder, const AttributeInfo* attribute) {
    if (IsTwoWay(attribute)) referencers.push_back(holder);
  });
  // Also drops repeats, so a holder that refers to the object through two attributes is listed
  // once.
  Manager::SortByAge(referencers);
  return referencers;
}

void OM_ask_referencing_objects(const Object* object, int* count, Object*** referencers) {
  *referencers = HandOut(OM_find_referencers(object), count);
}

void OM_for_all_referencing_objects(const Object* object, int classId,
                                    const std::function<void(Object*)>& visit) {
  ForEachSurvivor(OM_find_referencers(object), [&](Object* referencer) {
    if (referencer->IsOfClass(classId)) visit(referencer);
  });
}

// The object's own can_delete comes first, then the holders of two-way references are asked until
// one refuses. A holder with two references is asked about each attribute separately.
bool OM_may_delete_object(const Object* object) {
  RequireAlive(object);
  const auto* methodic = Cast<MethodicObject>(object);
  if (methodic != nullptr && methodic->can_delete() != OM_DELETE_ALLOWED) return false;

  // Gathered before asking, so that the hooks do not run in the middle of a walk along the chain.
  std::vector<std::pair<WeakPointer, AttributeId>> references;
  Manager::ForEachLinkTo(object, [&](Object* holder, const AttributeInfo* attribute) {
    if (IsTwoWay(attribute)) references.emplace_back(holder, AttributeId{attribute});
  });
  return std::ranges::all_of(references, [&](const auto& reference) {
    bool allowed = true;
    if (const auto* holder = Cast<MethodicObject>(reference.first.get())) {
      holder->allow_delete(object, reference.second, &allowed);
    }
    return allowed;
  });
}

// Visits depth first with a stack of its own. When `visit` returns true, the walk does not go
// below that object but continues elsewhere. Visited objects are not remembered here, so
// `can_traverse` or `visit` must turn back at objects already met, or a cycle of references would
// never end.
void OM_traverse_within_rog(Object* start, bool (*can_traverse)(const Object*),
                            const std::function<bool(Object*)>& visit) {
  RequireAlive(start);
  const RootObject* const group = start->ask_root_object_group();
  std::vector<WeakPointer> pending = {start};
  while (!pending.empty()) {
    const WeakPointer next = pending.back();
    pending.pop_back();
    Object* object = next.get();
    // The weak pointer is read again at the end because `visit` may have deleted the object.
    if (object == nullptr || !can_traverse(object) || visit(object) || next.get() == nullptr)
      continue;

    const auto first = std::ssize(pending);
    const auto follow = [&](Object* target) {
      // Its own sub-objects lie where it lies; asking each would climb a deep chain again and
      // again.
      const RootObject* lies_in =
          Manager::ParentOf(target) == object ? group : target->ask_root_object_group();
      // Targets in no group are followed too; those in another group are not.
      if (lies_in == group || lies_in == nullptr) pending.emplace_back(target);
    };
    ForEachReference(object, [&](const AttributeInfo&, int, Object* target) { follow(target); });
    if (const Collection* collection = Collections::From(object))
      std::ranges::for_each(collection->members(), follow);
    // The stack is popped from the back, so targets found as A, B, C are turned into C, B, A for A
    // to be visited first.
    std::reverse(pending.begin() + first, pending.end());
  }
}

bool OM_ask_traversal_flag(const Object* object) { return Manager::TraversalFlag(object); }
void OM_set_traversal_flag(Object* object) { Manager::SetTraversalFlag(object, true); }
void OM_clear_traversal_flag(Object* object) { Manager::SetTraversalFlag(object, false); }
bool OM_validate_traversal() { return Manager::CountTraversalFlags() == 0; }

void OM_recover_from_traversal_fail(bool report) {
  if (OM_validate_traversal()) return;
  // The count has to be read before the flags are cleared.
  if (report)
    ERROR_note(KORV_HERE, "A traversal left %u objects marked", Manager::CountTraversalFlags());
  Manager::ClearTraversalFlags();
}
