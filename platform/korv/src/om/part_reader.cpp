#include <algorithm>

#include "korv/om/graph.h"
#include "om/collections.h"
#include "om/manager.h"
#include "om/part_image.h"
#include "om/slots.h"

namespace Zanth::OM {
namespace {

// The two kinds of text are stored alike, so a file that gave an attribute the other kind of text
// still reads.
bool SameStoredType(std::uint64_t stored, AttributeType registered) {
  using enum AttributeType;
  const auto texts = [](std::uint64_t type) {
    return type == static_cast<std::uint64_t>(String) || type == static_cast<std::uint64_t>(Utf8);
  };
  return stored == static_cast<std::uint64_t>(registered) ||
         (texts(stored) && texts(static_cast<std::uint64_t>(registered)));
}

class PartReader {
 public:
  explicit PartReader(std::string_view image) : m_image(image) {}

  std::vector<Object*> Read() && {
    for (int count = m_image.Count(); count > 0; --count) ReadClass();
    m_elementsLeft = m_image.BytesLeft();
    for (int count = m_image.Count(); count > 0; --count) ReadHeader();
    if (m_objects.empty()) RefusePartFile("it holds no part");
    for (std::size_t i = 0; i < m_objects.size(); ++i)
      ReadContents(m_objects[i], m_classes[m_classIndexes[i]]);
    if (m_image.BytesLeft() > 0) RefusePartFile("it goes on after its last object");
    return std::move(m_objects);
  }

 private:
  struct StoredClass {
    const ClassInfo* info;
    std::vector<const AttributeInfo*> attributes;
    std::size_t least_elements = 0;
  };

  void ReadClass() {
    const Utf8String name = m_image.Text();
    const ClassInfo* info = FindClass(OM_lookup_class(name.GetChars()));
    if (info == nullptr || !IsStorable(*info)) {
      RefusePartFile(Format("it holds objects of the unknown class \"%.200s\"", name.GetChars()));
    }
    StoredClass stored = {info, StoredAttributes(*info)};
    bool same = m_image.Number() == stored.attributes.size();
    for (const AttributeInfo* attribute : stored.attributes) {
      same = same && m_image.Text().GetUString().view() == attribute->name &&
             SameStoredType(m_image.Number(), attribute->type) &&
             m_image.Number() == static_cast<std::uint64_t>(attribute->shape);
      stored.least_elements +=
          attribute->shape == kVariableArray ? 1 : std::max(attribute->shape, 1);
    }
    if (!same) RefusePartFile(Format("its class %s has other attributes", info->description.name));
    m_classes.push_back(std::move(stored));
  }

  void ReadHeader() {
    const std::uint64_t class_index = m_image.Number();
    if (class_index >= m_classes.size()) RefusePartFile("an object has no class");
    const StoredClass& stored = m_classes[class_index];
    // A few bytes of headers must not create objects far larger than the file can fill.
    if (stored.least_elements > m_elementsLeft) RefusePartFile("it is cut short");
    m_elementsLeft -= stored.least_elements;
    if (IsSubClass(stored.info->id, PART_partClassId) != m_objects.empty()) {
      RefusePartFile("it does not begin with its one part");
    }
    Object* owner = ReadReference();  // Only earlier objects exist, so ownership has no cycle.
    Object* object = ObjectFactory::CreateObject(stored.info->id);
    if (m_objects.empty()) m_group = OM_create_standalone_root_object(object);
    Manager::SetParent(object, owner != nullptr ? owner : m_group);
    m_objects.push_back(object);
    m_classIndexes.push_back(class_index);
  }

  Object* ReadReference() {
    const std::uint64_t number = m_image.Number();
    if (number > m_objects.size()) RefusePartFile("a reference leads to no object");
    return number == 0 ? nullptr : m_objects[number - 1];
  }

  void ReadElement(Object* object, const AttributeInfo& attribute, int index) {
    const Slots slots(object, attribute);
    switch (StorageOf(attribute.type)) {
      case Storage::Links:
        return Manager::Relink(object, attribute, index, ReadReference());
      case Storage::Texts:
        return slots.Set(index, m_image.Text());
      case Storage::Bytes:
        return slots.Set(index, attribute.type == AttributeType::Real ? Value(m_image.Real())
                                                                      : Value(m_image.Integer()));
    }
  }

  void ReadEntry(Collection* map) {
    Collections::Key key;
    if (map->IsOfClass(OM_int_object_mapClassId)) {
      key.number = static_cast<int>(m_image.Integer());
    } else {
      key.text = m_image.Text().GetUString();
    }
    if (Object* member = ReadReference()) Collections::Put(map, key, member);
  }

  void ReadContents(Object* object, const StoredClass& stored) {
    for (const AttributeInfo* attribute : stored.attributes) {
      const Slots slots(object, *attribute);
      if (attribute->shape == kVariableArray) slots.Insert(0, m_image.Count());
      for (int index = 0, size = slots.size(); index < size; ++index)
        ReadElement(object, *attribute, index);
    }
    if (Collection* map = Collections::From(object)) {
      for (int count = m_image.Count(); count > 0; --count) ReadEntry(map);
    }
  }

  ImageReader m_image;
  std::vector<StoredClass> m_classes;
  std::size_t m_elementsLeft = 0;
  RootObject* m_group = nullptr;
  std::vector<Object*> m_objects;
  std::vector<std::size_t> m_classIndexes;
};

}  // namespace

std::vector<Object*> ReadPart(std::string_view image) { return PartReader(image).Read(); }

}  // namespace Zanth::OM
