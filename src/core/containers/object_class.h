// What the stack and the queue share: their element storage, and how each fills its table.
#pragma once

#include <cstring>

#include "korv/scope_exit.h"
#include "pool_blocks.h"
#include "qelutils/core/cmem.h"
#include "qelutils/core/stack_queue.h"

namespace Zanth::Containers::ObjectClass {

/// The name by which the class system is known in its reports.
inline constexpr const char* kSourceName = "object";

/// A class's one table, and whether it has been filled.
template <class Descriptor>
struct Table {
  Descriptor descriptor;
  bool filled;
};

template <class Object>
void* NewElement(Object* object) {
  return CMEM_private_alloc_in_pool(object->pool, 1, object->element_size, __LINE__, kSourceName);
}

template <class Object>
void CopyElement(Object* object, const void* source, void* destination) {
  std::memcpy(destination, source, object->element_size);
}

template <class Object>
void DeleteElement(Object*, void* element) {
  CMEM_private_delete_object(element, __LINE__, kSourceName);
}

/// Releases a cell's element storage and forgets it.
template <class Object, class Cell>
void DropElement(Object* object, Cell* cell) {
  if (cell->element == nullptr) return;
  object->descriptor->delete_element(object, cell->element);
  cell->element = nullptr;
}

/// Copies `element` into the cell, giving the cell storage first if it has none.
template <class Object, class Cell>
void Store(Object* object, Cell* cell, const void* element) {
  if (cell->element == nullptr) cell->element = object->descriptor->new_element(object);
  object->descriptor->copy_element(object, element, cell->element);
}

/// Copies the cell's element out, and releases its storage unless the object keeps it.
template <class Object, class Cell>
void Load(Object* object, Cell* cell, void* destination) {
  object->descriptor->copy_element(object, cell->element, destination);
  if (object->keep_elements == 0) DropElement(object, cell);
}

template <class Descriptor, class Object>
void FillCommon(Descriptor& table, std::uint32_t class_number, void (*refuse)(void*)) {
  OBJECT_init_class();
  table.object = *OBJECT_ask_descriptor();
  table.object.class_number = class_number;
  table.object.operation = [](void* object) { OBJECT_ask_descriptor()->operation(object); };
  table.object.refused_operation = refuse;
  table.new_element = NewElement<Object>;
  table.copy_element = CopyElement<Object>;
  table.delete_element = DeleteElement<Object>;
}

/// The parts of a new object that do not depend on its class.
template <class Object>
Object* Allocate(CMEM_pool_s* pool, int element_size) {
  auto* object = Pool::Allocate<Object>(kSourceName, pool);
  object->pool = pool;
  object->element_size = element_size;
  object->keep_elements = 1;
  return object;
}

/// In a pool of its own. No pool is left behind when creation raises.
template <class Object>
Object* CreateWithOwnPool(const char* pool_name, int element_size,
                          Object* (*create_in_pool)(int, CMEM_pool_s*)) {
  constexpr int kPoolSizeKb = 8;
  CMEM_pool_s* pool = CMEM_private_create_pool(kPoolSizeKb, pool_name, __LINE__, kSourceName);
  ScopeExit discard_pool([&] { CMEM_private_delete_pool(pool, __LINE__, kSourceName); });
  Object* object = create_in_pool(element_size, pool);
  object->owns_pool = 1;
  discard_pool.Dismiss();
  return object;
}

/// Deletes the object's own pool, with everything in it; answers false for a caller's pool.
template <class Object>
bool DeleteOwnPool(Object* object) {
  if (object->owns_pool == 0) return false;
  CMEM_private_delete_pool(object->pool, __LINE__, kSourceName);
  return true;
}

}  // namespace Zanth::Containers::ObjectClass
