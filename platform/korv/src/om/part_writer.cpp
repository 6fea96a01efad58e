/*
 * Turns a part and the objects stored with it into one string image. The constructor gathers the
 * objects, following references from each one it adds, and numbers them in the order they are
 * found; Write then puts out the class table, a header for each object, and last the contents of
 * each. References are written as those numbers, so the gathering has to be complete before
 * writing begins. One Write uses the writer up, as it moves the finished image out.
 */
#include <algorithm>
#include <map>
#include <unordered_map>

#include "korv/om/graph.h"
#include "om/collections.h"
#include "om/manager.h"
#include "om/part_image.h"
#include "om/slots.h"

namespace Zanth::OM {
namespace {

class PartWriter {
 public:
  explicit PartWriter(PART_part* part) : m_group(part->ask_root_object_group()) {
    Add(part, false);
    for (Object* member : m_group->GetMembers()) {
      if (member->IsOfClass(StorableObjectClassId) && !member->IsOfClass(PART_partClassId))
        Add(member, false);
    }
    // AddReachedFrom appends to m_objects, so the size is read anew on each turn and the walk goes
    // by index, which outlasts a reallocation. It ends when no object brings in a new one.
    for (std::size_t next = 0; next < m_objects.size(); ++next) AddReachedFrom(m_objects[next]);
  }

  std::string Write() && {
    m_image.Number(m_classes.size());
    for (const StoredClass& stored : m_classes) WriteClass(stored);
    m_image.Number(m_objects.size());
    for (const StoredObject& stored : m_objects) {
      m_image.Number(stored.class_index);
      m_image.Number(ReferenceTo(Manager::ParentOf(stored.object)));
    }
    for (const StoredObject& stored : m_objects) WriteContents(stored);
    return std::move(m_image).Finish();
  }

 private:
  struct StoredClass {
    const ClassInfo* info;
    std::vector<const AttributeInfo*> attributes;
  };

  struct StoredObject {
    Object* object;
    std::size_t class_index;
    bool takes_partless;  ///< What it refers to is stored even when that lies in no part.
  };

  void Add(Object* object, bool takes_partless) {
    const ClassInfo& info = ClassOf(object);
    // Numbers start at 1, which leaves 0 for no object. An object met again, as in a cycle of
    // references, keeps its first number and its first takes_partless.
    if (!IsStorable(info) || !m_numbers.try_emplace(object, m_objects.size() + 1).second) return;
    const auto [known, is_new] = m_classIndexes.try_emplace(info.id, m_classes.size());
    if (is_new) m_classes.push_back({&info, StoredAttributes(info)});
    m_objects.push_back({object, known->second, takes_partless || info.description.always_stored});
  }

  // Taken by value, since Add may reallocate m_objects, where the caller's element lies.
  void AddReachedFrom(StoredObject from) {
    const auto reach = [&](Object* target, bool owning) {
      const Object* parent = Manager::ParentOf(target);
      // An object without a parent is taken only for a holder with takes_partless. Otherwise its
      // parent must be the group or, over an owned reference, the holder itself: a child of A is
      // reached through A's owned attribute, but not through B's plain one.
      const bool belongs = parent == nullptr
                               ? from.takes_partless
                               : parent == m_group || (owning && parent == from.object);
      if (belongs && !target->IsOfClass(PART_partClassId)) {
        // Only a collection inherits takes_partless, so the members of a partless map can be
        // stored, but what those members refer to needs a reason of its own.
        Add(target, from.takes_partless && Collections::From(target) != nullptr);
      }
    };
    ForEachReference(from.object, [&](const AttributeInfo& attribute, int, Object* target) {
      if (IsStored(attribute)) reach(target, (attribute.flags & kOwned) != 0);
    });
    if (const Collection* map = Collections::From(from.object)) {
      for (Object* member : map->members()) reach(member, false);
    }
  }

  std::size_t ReferenceTo(const Object* object) const {
    const auto found = m_numbers.find(object);
    return found != m_numbers.end() ? found->second : 0;
  }

  void WriteClass(const StoredClass& stored) {
    m_image.Text(stored.info->description.name);
    m_image.Number(stored.attributes.size());
    for (const AttributeInfo* attribute : stored.attributes) {
      m_image.Text(attribute->name);
      m_image.Number(static_cast<std::uint64_t>(attribute->type));
      m_image.Number(attribute->shape);
    }
  }

  void WriteElement(AttributeType type, const Value& value) {
    if (StorageOf(type) == Storage::Links) return m_image.Number(ReferenceTo(value.AsObject()));
    if (StorageOf(type) == Storage::Texts) return m_image.Text(value.AsText());
    type == AttributeType::Real ? m_image.Real(value.AsReal()) : m_image.Integer(value.AsInteger());
  }

  void WriteContents(const StoredObject& stored) {
    for (const AttributeInfo* attribute : m_classes[stored.class_index].attributes) {
      const Slots slots(stored.object, *attribute);
      const int size = slots.size();
      // A fixed shape stands in the class table, so only a variable array carries its count here.
      if (attribute->shape == kVariableArray) m_image.Number(size);
      for (int index = 0; index < size; ++index) WriteElement(attribute->type, slots.Get(index));
    }
    if (const Collection* map = Collections::From(stored.object)) {
      m_image.Number(map->size());
      for (const auto& [key, entry] : Collections::EntriesOf(map)) {
        map->IsOfClass(OM_int_object_mapClassId) ? m_image.Integer(key.number)
                                                 : m_image.Text(key.text);
        m_image.Number(ReferenceTo(entry.object()));
      }
    }
  }

  const RootObject* m_group;
  std::vector<StoredClass> m_classes;
  std::map<int, std::size_t> m_classIndexes;
  std::vector<StoredObject> m_objects;
  std::unordered_map<const Object*, std::size_t> m_numbers;
  ImageWriter m_image;
};

}  // namespace

std::string WritePart(PART_part* part) { return PartWriter(part).Write(); }

}  // namespace Zanth::OM
