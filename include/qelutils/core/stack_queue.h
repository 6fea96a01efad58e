// Stacks and queues of fixed-size elements, copied in and out by value, on a small class system:
// every object begins with a pointer to its class's descriptor, a table of operations that a
// derived class copies from its base and partly overwrites. The public entries call through it.
//
//   STACK_s* pending = STACK_create(sizeof(Edge));
//   STACK_push(pending, &edge);
//   for (Edge next; STACK_pop(pending, &next);) Walk(next);
//   STACK_delete(pending);  // also deletes the stack's own pool
//
// A stack or queue lives in a pool: its own, made by STACK_create and QUEUE_create and deleted
// with it, or the caller's. A null pool gives persistent storage. The storage of an element taken
// out stays in its cell for the next one, so one that rises and falls allocates only up to its
// greatest size. Taking from an empty one answers false and leaves the destination alone. A size
// below 1 raises at every checking level. One thread at a time may use a stack or queue, and the
// first creation of each class must happen on one thread.
#pragma once

#include <cstdint>

#include "qelutils/export.h"

struct CMEM_pool_s;

inline constexpr int STACK_ERROR_WRONG_SIZE = 1195000;
inline constexpr int STACK_ERROR_UNIMPLEMENTED = 1195001;
inline constexpr int QUEUE_ERROR_WRONG_SIZE = 1445000;
inline constexpr int QUEUE_ERROR_UNIMPLEMENTED = 1445001;

inline constexpr std::uint32_t OBJECT_CLASS_NUMBER = 0;
inline constexpr std::uint32_t STACK_CLASS_NUMBER = 34;
inline constexpr std::uint32_t QUEUE_CLASS_NUMBER = 120;

using OBJECT_operation_fn_t = void (*)(void* object);
/// The type of a field that no class fills.
using OBJECT_empty_fn_t = void (*)();

/// The table of the base class. Derived tables begin with a full copy of it.
struct OBJECT_descriptor_s {
  std::uint32_t class_number;
  OBJECT_operation_fn_t operation;  ///< Does nothing; derived classes hand it on.
  OBJECT_operation_fn_t delete_object;
  OBJECT_empty_fn_t reserved_before[21];
  OBJECT_operation_fn_t refused_operation;  ///< Does nothing; derived classes refuse it.
  OBJECT_empty_fn_t reserved_after[23];
};

struct STACK_s;
struct QUEUE_s;

struct STACK_descriptor_s {
  OBJECT_descriptor_s object;
  void (*push)(STACK_s* stack, void* element);
  bool (*pop)(STACK_s* stack, void* destination);
  int (*ask_depth)(STACK_s* stack);
  void (*reset)(STACK_s* stack);
  void* (*new_element)(STACK_s* stack);
  void (*copy_element)(STACK_s* stack, const void* source, void* destination);
  void (*delete_element)(STACK_s* stack, void* element);
};

struct QUEUE_descriptor_s {
  OBJECT_descriptor_s object;
  void (*put)(QUEUE_s* queue, void* element);
  bool (*get)(QUEUE_s* queue, void* destination);
  int (*ask_length)(QUEUE_s* queue);
  void (*reset)(QUEUE_s* queue);
  /// Puts an element where the next get takes it. Reachable only through the table.
  void (*put_first)(QUEUE_s* queue, void* element);
  void* (*new_element)(QUEUE_s* queue);
  void (*copy_element)(QUEUE_s* queue, const void* source, void* destination);
  void (*delete_element)(QUEUE_s* queue, void* element);
};

/// A cell of a stack's chain, which only grows.
struct STACK_cell_s {
  void* element;  ///< Null until first used.
  STACK_cell_s* above;
  STACK_cell_s* below;
};

struct STACK_s {
  STACK_descriptor_s* descriptor;
  int depth;
  CMEM_pool_s* pool;
  int owns_pool;          ///< 1 when deleting the stack deletes its pool.
  STACK_cell_s* current;  ///< Holds the top element; at depth 0, the bottom cell.
  int element_size;
  int keep_elements;  ///< 1 at creation: an element's storage stays in its cell when it leaves.
};

/// A cell of a queue's closed ring, which only grows.
struct QUEUE_cell_s {
  void* element;
  QUEUE_cell_s* previous;
  QUEUE_cell_s* next;
};

/// The elements occupy the cells from head to tail, following next.
struct QUEUE_s {
  QUEUE_descriptor_s* descriptor;
  int length;
  CMEM_pool_s* pool;
  int owns_pool;
  QUEUE_cell_s* head;  ///< The oldest element.
  QUEUE_cell_s* tail;  ///< The newest element.
  int element_size;
  int keep_elements;
};

/// Fill the tables once; later calls do nothing. Creation calls them.
QELUTILS_API void OBJECT_init_class();
QELUTILS_API void STACK_init_class();
QELUTILS_API void QUEUE_init_class();
/// The tables, filled or not.
QELUTILS_API OBJECT_descriptor_s* OBJECT_ask_descriptor();
QELUTILS_API STACK_descriptor_s* STACK_ask_descriptor();
QELUTILS_API QUEUE_descriptor_s* QUEUE_ask_descriptor();

QELUTILS_API STACK_s* STACK_create_in_pool(int element_size, CMEM_pool_s* pool);
/// In a pool of its own, "STACK pool".
QELUTILS_API STACK_s* STACK_create(int element_size);
QELUTILS_API void STACK_push(STACK_s* stack, void* element);
QELUTILS_API bool STACK_pop(STACK_s* stack, void* destination);
QELUTILS_API int STACK_ask_depth(STACK_s* stack);
/// Empties the stack and keeps its cells.
QELUTILS_API void STACK_reset(STACK_s* stack);
QELUTILS_API void STACK_delete(STACK_s* stack);

QELUTILS_API QUEUE_s* QUEUE_create_in_pool(int element_size, CMEM_pool_s* pool);
/// In a pool of its own, "QUEUE pool".
QELUTILS_API QUEUE_s* QUEUE_create(int element_size);
QELUTILS_API void QUEUE_put(QUEUE_s* queue, void* element);
QELUTILS_API bool QUEUE_get(QUEUE_s* queue, void* destination);
QELUTILS_API int QUEUE_ask_length(QUEUE_s* queue);
QELUTILS_API void QUEUE_reset(QUEUE_s* queue);
QELUTILS_API void QUEUE_delete(QUEUE_s* queue);
