// The table of living objects: creation, identity and retirement.
#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "korv/address_table.h"
#include "korv/compiler.h"
#include "korv/error.h"
#include "korv/log.h"
#include "korv/memory.h"
#include "korv/scope_exit.h"
#include "om/manager.h"
#include "om/slots.h"
#include "om/undo_log.h"

namespace Zanth::OM {
namespace {

struct Living {
  // Every check of a pointer asks this, so it holds addresses alone, and starts large enough for
  // a session's first objects.
  AddressSet<Object> objects{1024};
  std::vector<TaggedObject*> by_tag = {nullptr};
  std::uint64_t last_serial = 0;
  std::size_t marked = 0;
};

// Inlined, since every check of a pointer comes here and the call would cost more than the check.
KORV_ALWAYS_INLINE inline Living& TheLiving() {
  static Living& living = *new Living;
  return living;
}

// Done after construction, since the compiler may drop what is written before a constructor.
void ApplyDefaults(Object* object, const ClassInfo& info) {
  for (const AttributeInfo* attribute : info.members) {
    if (attribute->shape == kVariableArray || StorageOf(attribute->type) == Storage::Links)
      continue;
    const Slots slots(object, *attribute);
    for (int index = 0, size = slots.size(); index < size; ++index)
      slots.Set(index, attribute->initial);
  }
}

bool IsNullOrOfClass(const Object* object, int classId) {
  return object == nullptr || (OM_valid_pointer(object) && object->IsOfClass(classId));
}

constexpr const char* kWrongClassFormat = "Object &%p of class %s is not of class %s";

}  // namespace

/// Keeps a deleted object's memory for as long as its deletion can be undone.
class Manager::Retired final : public UndoRecord {
 public:
  explicit Retired(Object* object) : m_object(object) {}
  ~Retired() override {
    if (m_object != nullptr) Free(m_object);
  }
  void Undo() override { Enlist(std::exchange(m_object, nullptr)); }

 private:
  Object* m_object;
};

// The memory type and the data have no meaning here: there is one kind of memory.
void Object::CustomConstructObjectFunction(Object* object, int /*memory_type*/, void* /*data*/) {
  object->m_serial = ++TheLiving().last_serial;
  object->m_createdInStep = CurrentUndoStep();
}

Object* Manager::Create(const ClassInfo& info, int memory_type, void* data) {
  Living& living = TheLiving();
  if (living.by_tag.size() > std::numeric_limits<unsigned int>::max()) {
    ERROR_severe(KORV_HERE, kErrorNotAllowed, "There are no more tags");
  }
  void* memory = Memory::CppMemory::allocate(info.instance_size);
  ScopeExit release([&] { Memory::CppMemory::free(memory); });
  Object* object = info.create(memory, memory_type, data);
  release.Dismiss();

  object->m_classId = static_cast<std::uint16_t>(info.id);
  ApplyDefaults(object, info);
  if (auto* tagged = Cast<TaggedObject>(object)) {
    tagged->m_tag = static_cast<unsigned int>(living.by_tag.size());
    living.by_tag.push_back(nullptr);
  }
  Enlist(object);
  if (IsRecording() && !info.exempt_from_undo) {
    RecordUndo([created = WeakPointer(object)] {
      if (Object* unmade = created.get()) {
        ClearLinksTo(unmade);
        Retire(unmade);
      }
    });
  }
  return object;
}

// Atomic so that objects of separate threads may change at once; the order of the steps does not
// matter, only that the count never comes back to a number that it has had. It is defined here
// alone, and starts as a constant, so it is right during static construction too: a DLL cannot
// import an inline variable, and each would hold a copy of its own.
std::atomic<std::uint64_t> Detail::g_changeCount{0};

void Manager::NoteChange() { Detail::g_changeCount.fetch_add(1, std::memory_order_relaxed); }

void Manager::Enlist(Object* object) {
  NoteChange();
  TheLiving().objects.insert(object);
  if (auto* tagged = Cast<TaggedObject>(object)) TheLiving().by_tag[tagged->m_tag] = tagged;
}

void Manager::Delist(Object* object) {
  NoteChange();
  TheLiving().objects.erase(object);
  if (auto* tagged = Cast<TaggedObject>(object)) TheLiving().by_tag[tagged->m_tag] = nullptr;
  SetTraversalFlag(object, false);
  object->m_beingDeleted = false;
}

void Manager::Retire(Object* object) {
  Delist(object);
  if (IsRecording() && !ClassOf(object).exempt_from_undo) {
    Record(std::make_unique<Retired>(object));
  } else {
    Free(object);
  }
}

void Manager::Free(Object* object) {
  void* memory = dynamic_cast<void*>(object);  // With several bases, Object may not come first.
  object->~Object();
  Memory::CppMemory::free(memory);
}

void Manager::SetTraversalFlag(Object* object, bool on) {
  if (std::exchange(object->m_traversalFlag, on) == on) return;
  on ? ++TheLiving().marked : --TheLiving().marked;
}

std::size_t Manager::CountTraversalFlags() { return TheLiving().marked; }

void Manager::ClearTraversalFlags() {
  TheLiving().objects.ForEach(
      [](const Object* object) { SetTraversalFlag(const_cast<Object*>(object), false); });
}

Object* ObjectFactory::CreateObject(int classId, int memory_type, void* data) {
  const ClassInfo* info = FindClass(classId);
  if (info == nullptr || info->withdrawn || info->create == nullptr) {
    ERROR_raise(KORV_HERE, kErrorUnknownClass, "Objects of class %d (%s) cannot be created",
                classId, OM_ask_class_name(classId));
  }
  return Manager::Create(*info, memory_type, data);
}

TaggedObject* TagToPointer(unsigned int tag) {
  const auto& by_tag = TheLiving().by_tag;
  return tag < by_tag.size() ? by_tag[tag] : nullptr;
}

bool IsAliveOfClass(const Object* object, int classId) {
  return object != nullptr && TheLiving().objects.contains(object) &&
         IsObjectOfClass(object, classId);
}

TaggedObject* TagToTypedPointer(unsigned int tag, int classId) {
  const auto& by_tag = TheLiving().by_tag;
  return tag < by_tag.size() && IsObjectOfClass(by_tag[tag], classId) ? by_tag[tag] : nullptr;
}

WeakPointer::WeakPointer(const Object* object)
    : m_object(const_cast<Object*>(object)),
      m_serial(object != nullptr ? Manager::SerialOf(object) : 0) {}

Object* WeakPointer::get() const {
  return OM_valid_pointer(m_object) && Manager::SerialOf(m_object) == m_serial ? m_object : nullptr;
}

void RequireAlive(const Object* object) {
  if (!OM_valid_pointer(object))
    ERROR_raise(KORV_HERE, kErrorDeadObject, "There is no object at &%p", object);
}

}  // namespace Zanth::OM

using namespace Zanth::OM;

bool OM_valid_pointer(const Object* object) {
  return object != nullptr && TheLiving().objects.contains(object);
}

unsigned int OM_ask_object_tag(const Object* object) {
  const auto* tagged = Cast<TaggedObject>(object);
  return tagged != nullptr ? tagged->GetTag() : 0;
}

const char* OM_ask_debug_class_name(const Object* object) {
  return OM_valid_pointer(object) ? OM_ask_class_name(object->GetClassId()) : "<no object>";
}

void OM_error_print_object(const Object* object) {
  ERROR_lprintf("Object &%p of class %s, tag %u\n", object, OM_ask_debug_class_name(object),
                OM_valid_pointer(object) ? OM_ask_object_tag(object) : 0);
}

void OM_check_ptr_class(const Object* object, int classId) {
  if (IsNullOrOfClass(object, classId)) return;
  ERROR_raise(KORV_HERE, kErrorWrongClass, kWrongClassFormat, object,
              OM_ask_debug_class_name(object), OM_ask_class_name(classId));
}

void OM_assert_ptr_class(const Object* object, int classId) {
  if (!Zanth::Error::IsChecking() || IsNullOrOfClass(object, classId)) return;
  ERROR_assertion_failed(KORV_HERE, kWrongClassFormat, object, OM_ask_debug_class_name(object),
                         OM_ask_class_name(classId));
}
