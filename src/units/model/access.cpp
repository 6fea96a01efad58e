/*
 * Answers what the units module keeps asking about handles and contexts: whether a handle is
 * valid, which unit root a context has, and whether that root is the system's or a part's.
 * Failures are raised at a position named after the kind of handle. A null context means the
 * system root to RootOf, but no part at all to PartRootOf and PartMeasuresOf.
 */
#include "model/access.h"

#include <algorithm>
#include <unordered_set>

#include "qelutils/units/root_objects.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {

void RaiseInvalidMeasureRef() {
  ERROR_raise(kMeasureRefSource, __LINE__, kInvalidMeasureError,
              "Attempt to use invalid MeasureRef");
}

const Measure& RequireValid(const MeasureRef& handle) {
  // The raising function does not return, so the dereference below is reached only with a valid
  // handle.
  if (!handle.IsValid()) RaiseInvalidMeasureRef();
  return *Stored(handle);
}

const Type& RequireValid(const TypeRef& handle) {
  if (!handle.IsValid()) {
    ERROR_raise(kTypeRefSource, __LINE__, kInvalidUnitTypeError, "Attempt to use invalid TypeRef");
  }
  return *Stored(handle);
}

void RaiseInvalidQuantityRef() {
  ERROR_raise(kQuantityRefSource, __LINE__, kInvalidQuantityError,
              "Attempt to use invalid QuantityRef");
}

void RequireValid(const QuantityRef& handle) {
  if (!handle.IsValid()) RaiseInvalidQuantityRef();
}

IRootObject* AsRoot(const OM::MethodicObject* object) {
  if (object == nullptr) return nullptr;
  // Every handle's context is one of the two roots, which are their own unit roots; knowing them
  // by class spares the search by interface.
  const int classId = object->GetClassId();
  // The ids are compared exactly; an object of a class derived from one of these takes the search
  // by interface below.
  if (classId == SystemRootObjectClassId || classId == RootObjectProxyClassId) {
    return const_cast<RootObjectBase*>(static_cast<const RootObjectBase*>(object));
  }
  return static_cast<IRootObject*>(object->GetInterfaceByTypeInfo(typeid(IRootObject)));
}

IRootObject* RootOf(const OM::MethodicObject* context) {
  return context != nullptr ? context->GetUnitRoot() : GetUnitRoot();
}

IRootObject* RequireRoot(const OM::MethodicObject* context, const char* message,
                         const char* source) {
  IRootObject* root = RootOf(context);
  // Only a context that was given can raise. For a null context without a system root the answer
  // is null, which the caller has to expect.
  if (root == nullptr && context != nullptr) {
    ERROR_raise(source, __LINE__, kInvalidUnitContextError, "%s", message);
  }
  return root;
}

const OM::MethodicObject* RootObjectOf(const IRootObject* root) {
  if (root == nullptr) root = GetUnitRoot();
  return root != nullptr ? root->GetBaseOMObject() : nullptr;
}

bool IsValidContext(const OM::MethodicObject* context, const OM::MethodicObject* object) {
  // A null context fits only a null object or one that belongs to the system root.
  if (context == nullptr) return object == nullptr || IsSystemRoot(object->GetUnitRoot());
  // A root is a methodic object, so a live one of the two root classes needs no test of lineage.
  if (!OM_valid_pointer(context)) return false;
  // Read only after the pointer was found valid, since asking for the class reads the object.
  const int classId = context->GetClassId();
  if (classId == SystemRootObjectClassId || classId == RootObjectProxyClassId) return true;
  return context->IsOfClass(OM::MethodicObjectClassId) && AsRoot(context) != nullptr;
}

// The null test matters while there is no system root: two nulls would otherwise compare as equal.
bool IsSystemRoot(const IRootObject* root) { return root != nullptr && root == GetUnitRoot(); }

IRootObject* PartRootOf(const OM::MethodicObject* context) {
  IRootObject* root = context != nullptr ? context->GetUnitRoot() : nullptr;
  return IsSystemRoot(root) ? nullptr : root;
}

const MeasuresTable* PartMeasuresOf(const OM::MethodicObject* context) {
  const IRootObject* root = PartRootOf(context);
  return root != nullptr ? root->GetMeasuresTable() : nullptr;
}

std::vector<Type*> TypesOf(const Measure& measure) {
  std::vector<Type*> types;
  const int count = measure.GetNumberOfTypes();
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  types.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Null entries are dropped, so positions can differ from those in the measure: A, null, B
    // gives B at index 1, not 2.
    if (Type* type = measure.GetType(i)) types.push_back(type);
  }
  return types;
}

QuantityRefVector ParentChain(const QuantityRef& quantity) {
  QuantityRefVector chain = {quantity};
  std::unordered_set<const Quantity*> seen;
  while (chain.back().IsValid() && Stored(chain.back()) != nullptr) {
    // A repeated quantity means a cycle. With A the parent of B and B the parent of A, a walk from
    // A collects A, B, A and raises when it meets A the second time.
    if (!seen.insert(Stored(chain.back())).second) {
      // The walk is the quantity handle's, whoever asks for it.
      ERROR_raise(kQuantityRefSource, __LINE__, kInvalidQuantityError,
                  "Attempt to use a Quantity whose chain of parents never ends");
    }
    chain.push_back(chain.back().GetParentQuantity());
  }
  return chain;
}

}  // namespace Zanth::Part::Unit::Private
