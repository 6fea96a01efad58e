// The table of living objects: creation, identity and retirement.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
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
#include "threads/own_object.h"

namespace Zanth::OM {
namespace {

// The object of each tag, which any thread may ask while another adds or clears one. Entries are
// changed under the lock of the set of living objects; growth copies them into a larger array and
// keeps the old one, which a question may still be reading.
class TagTable {
 public:
  TagTable() { Grow(); }

  TaggedObject* get(unsigned int tag) const {
    // The capacity first: a new array is published before its capacity.
    const std::size_t capacity = m_capacity.load(std::memory_order_acquire);
    const Entry* entries = m_entries.load(std::memory_order_acquire);
    return tag < capacity ? entries[tag].load(std::memory_order_acquire) : nullptr;
  }
  /// Any thread may ask, for a limit that need not be exact.
  std::size_t size() const { return m_size.load(std::memory_order_relaxed); }
  /// A new tag, which names no object yet.
  unsigned int Add() {
    const std::size_t tag = m_size.load(std::memory_order_relaxed);
    if (tag == m_capacity.load(std::memory_order_relaxed)) Grow();
    m_size.store(tag + 1, std::memory_order_relaxed);
    return static_cast<unsigned int>(tag);
  }
  void Set(unsigned int tag, TaggedObject* object) {
    m_entries.load(std::memory_order_relaxed)[tag].store(object, std::memory_order_release);
  }

 private:
  using Entry = std::atomic<TaggedObject*>;

  void Grow() {
    const std::size_t old = m_capacity.load(std::memory_order_relaxed);
    const std::size_t capacity = std::max<std::size_t>(1024, 2 * old);
    const Entry* before = m_entries.load(std::memory_order_relaxed);
    Entry* grown = m_arrays.emplace_back(new Entry[capacity]{}).get();
    for (std::size_t tag = 0; tag < old; ++tag)
      grown[tag].store(before[tag].load(std::memory_order_relaxed), std::memory_order_relaxed);
    m_entries.store(grown, std::memory_order_release);
    m_capacity.store(capacity, std::memory_order_release);
  }

  std::vector<std::unique_ptr<Entry[]>> m_arrays;  ///< The current one last.
  std::atomic<Entry*> m_entries{nullptr};
  std::atomic<std::size_t> m_capacity{0};
  std::atomic<std::size_t> m_size{1};  ///< Tag 0 names nothing.
};

// Any thread may ask these tables; changes take turns under the lock of `objects`. Every check of
// a pointer asks `objects`, so it holds addresses alone, and starts large enough for a session's
// first objects.
struct Living {
  SharedAddressSet<Object> objects{1024};
  TagTable tags;
  std::atomic<std::uint64_t> last_serial{0};
};

// Inlined, since every check of a pointer comes here and the call would cost more than the check.
KORV_ALWAYS_INLINE inline Living& TheLiving() {
  static Living& living = *new Living;
  return living;
}

// Traversal marks belong to the thread that sets them, as the objects of a part do, and are kept
// as the undo logs are.
struct MarksTag;
AddressSet<Object>& MarkedHere() {
  return System::Threading::OwnObject<AddressSet<Object>, MarksTag>::Get();
}

VariableObjectBase& ArrayAt(void* place, Storage storage) {
  switch (storage) {
    case Storage::Bytes:
      return *static_cast<VariableObject<std::byte>*>(place);
    case Storage::Texts:
      return *static_cast<VariableObject<Utf8String>*>(place);
    case Storage::Links:
      break;
  }
  return *static_cast<VariableObject<Link>*>(place);
}

}  // namespace

// Done after construction, since the compiler may drop what is written before a constructor. The
// object is not enlisted yet, so its initial values count no change: enlisting it counts one.
void Manager::ApplyDefaults(Object* object, const ClassInfo& info) {
  for (const AttributeInfo* attribute : info.members) {
    if (attribute->shape == kVariableArray) {
      ArrayAt(attribute->place(object), StorageOf(attribute->type)).m_holder = object;
      continue;
    }
    if (StorageOf(attribute->type) == Storage::Links) continue;
    const Slots slots(object, *attribute);
    for (int index = 0, size = slots.size(); index < size; ++index)
      slots.Initialize(index, attribute->initial);
  }
}

namespace {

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
  object->m_serial = TheLiving().last_serial.fetch_add(1, std::memory_order_relaxed) + 1;
  object->m_createdInStep = CurrentUndoStep();
}

Object* Manager::Create(const ClassInfo& info, int memory_type, void* data) {
  if (TheLiving().tags.size() > std::numeric_limits<unsigned int>::max()) {
    ERROR_severe(KORV_HERE, kErrorNotAllowed, "There are no more tags");
  }
  void* memory =
      Memory::CppMemory::allocate(info.size != nullptr ? info.size(data) : info.instance_size);
  ScopeExit release([&] { Memory::CppMemory::free(memory); });
  Object* object = info.create(memory, memory_type, data);
  release.Dismiss();

  object->m_classId = static_cast<std::uint16_t>(info.id);
  ApplyDefaults(object, info);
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

// Atomic so that the objects of separate parts may change on separate threads at once; the order of
// the steps does not matter, only that the count never comes back to a number that it has had. It
// is defined here alone, and starts as a constant, so it is right during static construction too: a
// DLL cannot import an inline variable, and each would hold a copy of its own.
std::atomic<std::uint64_t> Detail::g_changeCount{0};

void Manager::NoteChange() { Detail::g_changeCount.fetch_add(1, std::memory_order_relaxed); }

// A new object gets its tag here, and one that an undo brings back keeps its own.
void Manager::Enlist(Object* object) {
  NoteChange();
  auto* tagged = Cast<TaggedObject>(object);
  Living& living = TheLiving();
  const auto changing = living.objects.Change();
  if (tagged != nullptr && tagged->m_tag == 0) tagged->m_tag = living.tags.Add();
  living.objects.insert(changing, object);
  if (tagged != nullptr) living.tags.Set(tagged->m_tag, tagged);
}

void Manager::Delist(Object* object) {
  NoteChange();
  SetTraversalFlag(object, false);
  object->m_beingDeleted = false;
  auto* tagged = Cast<TaggedObject>(object);
  Living& living = TheLiving();
  const auto changing = living.objects.Change();
  living.objects.erase(changing, object);
  if (tagged != nullptr) living.tags.Set(tagged->m_tag, nullptr);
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
  on ? MarkedHere().insert(object) : MarkedHere().erase(object);
}

std::size_t Manager::CountTraversalFlags() { return MarkedHere().size(); }

void Manager::ClearTraversalFlags() {
  AddressSet<Object>& marked = MarkedHere();
  marked.ForEach(
      [](const Object* object) { const_cast<Object*>(object)->m_traversalFlag = false; });
  marked = AddressSet<Object>();
}

Object* ObjectFactory::CreateObject(int classId, int memory_type, void* data) {
  const ClassInfo* info = FindClass(classId);
  if (info == nullptr || info->withdrawn || info->create == nullptr) {
    ERROR_raise(KORV_HERE, kErrorUnknownClass, "Objects of class %d (%s) cannot be created",
                classId, OM_ask_class_name(classId));
  }
  return Manager::Create(*info, memory_type, data);
}

TaggedObject* TagToPointer(unsigned int tag) { return TheLiving().tags.get(tag); }

bool IsAliveOfClass(const Object* object, int classId) {
  return object != nullptr && TheLiving().objects.contains(object) &&
         IsObjectOfClass(object, classId);
}

TaggedObject* TagToTypedPointer(unsigned int tag, int classId) {
  TaggedObject* object = TheLiving().tags.get(tag);
  return IsObjectOfClass(object, classId) ? object : nullptr;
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
