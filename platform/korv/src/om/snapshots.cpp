// Undo of an object's plain members.
#include <string>

#include "om/manager.h"
#include "om/slots.h"
#include "om/undo_log.h"

namespace Zanth::OM {
namespace {

// Holds the values with no names or lengths. That works because saving and undoing visit the same
// attributes in the same order, and fixed shapes do not change size.
class PlainMembers final : public UndoRecord {
 public:
  explicit PlainMembers(const Object* object) : m_object(object) {
    ForEach(object, [&](Storage storage, const Slots& slots) {
      if (storage == Storage::Bytes) {
        m_bytes.append(static_cast<const char*>(slots.data()), slots.size_in_bytes());
      } else {
        const auto* texts = static_cast<const Utf8String*>(slots.data());
        m_texts.insert(m_texts.end(), texts, texts + slots.size());
      }
    });
  }

  void Undo() override {
    const Object* object = m_object.get();
    // The object may be gone by the time of the undo, and then there is nothing to restore.
    if (object == nullptr) return;
    const char* bytes = m_bytes.data();
    auto text = m_texts.begin();
    ForEach(object, [&](Storage storage, const Slots& slots) {
      if (storage == Storage::Bytes) {
        std::memcpy(slots.data(), bytes, slots.size_in_bytes());
        bytes += slots.size_in_bytes();
      } else {
        for (int index = 0; index < slots.size(); ++index) slots.Set(index, *text++);
      }
    });
  }

 private:
  template <class Visit>
  static void ForEach(const Object* object, Visit&& visit) {
    for (const AttributeInfo* attribute : ClassOf(object).members) {
      const Storage storage = StorageOf(attribute->type);
      // Variable arrays and references are not part of this snapshot.
      if (attribute->shape != kVariableArray && storage != Storage::Links)
        visit(storage, Slots(object, *attribute));
    }
  }

  WeakPointer m_object;
  std::string m_bytes;
  std::vector<Utf8String> m_texts;
};

}  // namespace

// Any undo goes back at least to the latest mark, and so unmakes an object made since then.
bool Manager::RecordsChangesOf(const Object* object) {
  return IsRecording() && object->m_createdInStep != CurrentUndoStep() &&
         !ClassOf(object).exempt_from_undo;
}

void Manager::Snapshot(Object* object) {
  Record(std::make_unique<PlainMembers>(object));
  // Stamping the step keeps it to one snapshot per object and step. A new mark or an undo to a
  // mark starts another step, so the next change is saved again.
  object->m_loggedInStep = CurrentUndoStep();
}

bool Object::NeedsNoLogging() const {
  return m_loggedInStep == CurrentUndoStep() || !Manager::RecordsChangesOf(this);
}

// Must be called before the change, since the snapshot copies the members as they are now. The
// change is counted even for null or when no snapshot is needed.
void OM__log(const Object* object) {
  Manager::NoteChange();
  if (object != nullptr && !object->NeedsNoLogging())
    Manager::Snapshot(const_cast<Object*>(object));
}

}  // namespace Zanth::OM
