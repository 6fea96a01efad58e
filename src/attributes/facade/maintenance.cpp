/*
 * Compares two objects by their key identifier attributes, strips or converts attributes when an
 * object loses its attribute source, gathers the expressions behind attribute values, and hands
 * three further jobs to the attribute service. The comparison first lets the type service rule out
 * a pair, then walks the attributes from both sides. Source removal deals with the attributes
 * first, clears the source after that, and writes a trace when the debug flag asks for it.
 */
#include "qelutils/attributes/maintenance.h"

#include "korv/debug.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/attribute_groups.h"
#include "qelutils/attributes/caches.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "qelutils/automation/dm_services.h"

namespace Zanth::Attr {
namespace {

// A value outside the three cases gets a label instead of an error, in step with
// RemoveUserAttributeSourceReference, which leaves the attributes alone for such a value.
const char* LabelOf(AttrUpdateType type) {
  switch (type) {
    case RemoveAll:
      return "Remove All";
    case RemoveCache:
      return "Remove Cache";
    case ConvertCache:
      return "Convert Cache";
    default:
      return "Unsupported";
  }
}

// Whether every key identifier of the first object that the second also holds as a key
// identifier has the same value there, as far as the walk gets before the first difference. A
// key identifier that the second object lacks is passed over, so objects without key identifiers
// never match.
bool KeyIdentifierAttributesMatch(unsigned int tag, unsigned int otherTag) {
  bool match = false;
  Iterator it;
  it.SetIncludeOnlyPdmBased(true);
  it.SetIncludeAlsoHidden(true);
  Desc desc;
  Attr value;
  while (it.GetNext(tag, &desc, &value)) {
    if (!desc.IsKeyIdentifier()) continue;
    // The lookup carries title, type and array index, so element 2 of an array is compared with
    // element 2 on the other side. Whether the other attribute is a key identifier is asked after
    // the read, since this description starts out without that fact.
    Desc other(desc.GetTitle(), desc.GetType());
    other.SetArrayElementIndex(value.GetIndex());
    Attr otherValue;
    if (!GetUserAttribute(otherTag, &other, &otherValue, true) || !other.IsKeyIdentifier()) {
      continue;
    }
    // Two PDM based strings at the same index are compared through equal_i on their text alone;
    // other pairs are compared as whole Attr values.
    const bool strings = value.GetType() == String && otherValue.GetType() == String &&
                         value.GetIndex() == otherValue.GetIndex() && desc.IsPdmBased();
    match = strings ? value.GetStringValue().equal_i(otherValue.GetStringValue().view())
                    : value == otherValue;
    if (!match) {
      it.Rewind();
      break;
    }
  }
  return match;
}

// Both directions are walked because the filters and the string rule look at the description of
// the walked object. A key identifier held by one side alone is still no mismatch: {A=1} against
// {A=1, B=2} gives true.
bool KeyIdentifierAttributesMatchBothWays(unsigned int tag, unsigned int otherTag) {
  return KeyIdentifierAttributesMatch(tag, otherTag) && KeyIdentifierAttributesMatch(otherTag, tag);
}

// The static_cast relies on the interface being requested by the typeid of the same type; the two
// must change together.
ITypeKeyHolder* TypeKeyHolderOf(unsigned int tag) {
  const OM::MethodicObject* object = ObjectOfTag(tag);
  return object == nullptr
             ? nullptr
             : static_cast<ITypeKeyHolder*>(object->GetInterfaceByTypeInfo(typeid(ITypeKeyHolder)));
}

// The one buffer of the trace of source removal; each trace overwrites it.
char g_debugName[1024];

// The object's own debug name, as the cursors' traces cut it.
const char* DebugName(const OM::MethodicObject* object) {
  const UString name = DebugObjectName(object);
  // One byte is held back, so at most 1023 are copied and the terminator stays inside the buffer.
  const std::size_t length = name.view().copy(g_debugName, sizeof g_debugName - 1);
  g_debugName[length] = '\0';
  return g_debugName;
}

}  // namespace

// Equal tags match at once, even for an object without key identifiers, which the walk would
// reject. The type check looks at the first type of each object and can only turn the answer to
// false; if a holder, a type list, the session or the type service is absent, the attribute walk
// alone decides.
bool CompareKeyIdentifierAttributes(unsigned int tag, unsigned int otherTag) {
  if (tag == otherTag) return true;
  if (!RTENV_ask_qelmanager_active()) return KeyIdentifierAttributesMatchBothWays(tag, otherTag);
  ITypeKeyHolder* holder = TypeKeyHolderOf(tag);
  ITypeKeyHolder* otherHolder = TypeKeyHolderOf(otherTag);
  if (holder != nullptr && otherHolder != nullptr) {
    const std::vector<UString> types = holder->GetTypeKey().GetTypes();
    const std::vector<UString> otherTypes = otherHolder->GetTypeKey().GetTypes();
    if (!types.empty() && !otherTypes.empty()) {
      using DataManagement::Services::ServiceFactory;
      DataManagement::Services::ISessionService* session = ServiceFactory::GetSessionService();
      DataManagement::Services::ITypeService* typeService =
          session != nullptr ? session->GetTypeService() : nullptr;
      if (typeService != nullptr && !typeService->AreTypesComparable(types[0], otherTypes[0])) {
        return false;
      }
    }
  }
  return KeyIdentifierAttributesMatchBothWays(tag, otherTag);
}

void RemoveUserAttributeSourceReference(unsigned int tag, AttrUpdateType type) {
  OM::MethodicObject* object = ObjectOfTag(tag);
  if (object == nullptr) return;
  if (HasUserAttribute(object, Iterator())) {
    if (type == RemoveAll) {
      RemoveUserAttributes(object);
    } else if (type == RemoveCache) {
      Iterator caches;
      caches.Reset();
      caches.SetIncludeOnlyCaches(true);
      caches.SetBasicSearch(true);
      RemoveUserAttributes(object, caches);
    } else if (type == ConvertCache) {
      UncacheUserAttributes(tag, true);
    }
  }
  // The source goes last, so the removal or conversion above still runs on an object that has it.
  // This line is reached for each update type, also when the object had no attributes.
  object->SetUserAttributeSource(nullptr);
  if (RDEBUG__enabled && RDEBUG_ask_flag("Attr_Update_Extensive", 1) == 1) {
    ERROR_lprintf(
        "\nRemoveUserAttributeSourceReference: T %d (&%p; %s [%s])\n\tAttribute Update Type = %d "
        "(%s)\n",
        tag, static_cast<const void*>(object), OM_ask_class_name(object->GetClassId()),
        DebugName(object), static_cast<int>(type), LabelOf(type));
  }
}

// The result tells whether the set holds anything, not whether this object added to it: tags left
// from an earlier call also give true. An expression shared by several values is entered once.
bool CollectAttributeExpressionsOnObject(OM::MethodicObject* object, std::set<unsigned int>* tags) {
  if (object == nullptr || tags == nullptr) return false;
  Iterator it;
  it.SetBasicSearch(true);
  Desc desc;
  AttrVector values;
  while (it.GetNext(object, &desc, &values)) {
    for (const Attr& value : values) {
      if (value.GetExpression() != nullptr) tags->insert(OM_ask_object_tag(value.GetExpression()));
    }
  }
  return !tags->empty();
}

void MoveAllAttributesOrHandles(OM::MethodicObject* from, OM::MethodicObject* to) {
  IService::GetServiceInstance()->MoveAllAttributesOrHandles(from, to);
}

void LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                         const OM::ChangedFlags& changed) {
  IService::GetServiceInstance()->LogDependentHandles(object, title, changed);
}

void CleanupCorruptDAttributes(OM::MethodicObject* object) {
  IService::GetServiceInstance()->CleanupCorruptDAttributes(object);
}

}  // namespace Zanth::Attr
