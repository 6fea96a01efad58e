// Doubly linked lists of pointers (`LL_PTR_`) and of tags (`LL_TAG_`), usable as sequences,
// stacks (push and pop at the end) and queues (shift at the front).
//
//   LL_ptr_s* pending = LL_PTR_create();
//   LL_PTR_push(pending, face);
//   while (void* next = LL_PTR_shift(pending)) Visit(next);
//   LL_PTR_delete(pending);
//
// Lists and their elements are persistent blocks of the storage manager, never in a pool. A list
// owns its elements and never what they point at; an element lives until it is removed, or its
// list is cleared or deleted. Arrays handed out by LL_PTR_array and LL_TAG_array belong to the
// caller, who frees them with SM_free.
//
// In a checking run a null list raises an internal error "Null pointer encountered"; otherwise a
// valid list is the caller's obligation. Removal raises a severe error LL_ERROR_DAMAGED_LIST when
// the links it relies on are damaged. One thread at a time may use a list.
#pragma once

#include "qelutils/export.h"

inline constexpr int LL_ERROR_DAMAGED_LIST = 68;

struct LL_ptr_element_s {
  LL_ptr_element_s* next;
  LL_ptr_element_s* prev;
  void* data;
};

/// Both ends are null in an empty list.
struct LL_ptr_s {
  LL_ptr_element_s* head;
  LL_ptr_element_s* tail;
};

/// The same over a tag, the identifier of a persistent object.
struct LL_tag_element_s {
  LL_tag_element_s* next;
  LL_tag_element_s* prev;
  unsigned int data;
};

struct LL_tag_s {
  LL_tag_element_s* head;
  LL_tag_element_s* tail;
};

QELUTILS_API LL_ptr_s* LL_PTR_create();
/// Clears the list, then releases it.
QELUTILS_API void LL_PTR_delete(LL_ptr_s* list);
/// Removes every element; the data is not touched.
QELUTILS_API void LL_PTR_clear(LL_ptr_s* list);

/// A new element after `element`, which must belong to the list; a null `element` appends.
QELUTILS_API LL_ptr_element_s* LL_PTR_add_after(LL_ptr_s* list, LL_ptr_element_s* element,
                                                void* data);
/// A new element before `element`; a null `element` inserts at the front.
QELUTILS_API LL_ptr_element_s* LL_PTR_add_before(LL_ptr_s* list, LL_ptr_element_s* element,
                                                 void* data);
/// Appends.
QELUTILS_API LL_ptr_element_s* LL_PTR_push(LL_ptr_s* list, void* data);
/// Removes the last element and answers its data; null for an empty list.
QELUTILS_API void* LL_PTR_pop(LL_ptr_s* list);
/// Removes the first element and answers its data; null for an empty list.
QELUTILS_API void* LL_PTR_shift(LL_ptr_s* list);
/// Removes `element`, or the first element when it is null, and answers the element that followed
/// it. Membership is not checked.
QELUTILS_API LL_ptr_element_s* LL_PTR_remove(LL_ptr_s* list, LL_ptr_element_s* element);
/// Removes the first element that holds `data`; false when none does.
QELUTILS_API bool LL_PTR_find_and_remove(LL_ptr_s* list, void* data);
/// The first element holding `data` after `element` (from the front when it is null), or null.
QELUTILS_API LL_ptr_element_s* LL_PTR_find_next(LL_ptr_s* list, LL_ptr_element_s* element,
                                                void* data);
/// The same searching backward from before `element` (from the back when it is null).
QELUTILS_API LL_ptr_element_s* LL_PTR_find_prev(LL_ptr_s* list, LL_ptr_element_s* element,
                                                void* data);
QELUTILS_API LL_ptr_element_s* LL_PTR_head(LL_ptr_s* list);
QELUTILS_API LL_ptr_element_s* LL_PTR_tail(LL_ptr_s* list);
/// The element's fields; null for a null element.
QELUTILS_API LL_ptr_element_s* LL_PTR_next(LL_ptr_element_s* element);
QELUTILS_API LL_ptr_element_s* LL_PTR_prev(LL_ptr_element_s* element);
QELUTILS_API void* LL_PTR_data(LL_ptr_element_s* element);
/// Counts by walking the list.
QELUTILS_API int LL_PTR_count(LL_ptr_s* list);
/// The number of elements. `*array` receives a new array of their data in order, or null for an
/// empty list.
QELUTILS_API int LL_PTR_array(LL_ptr_s* list, void*** array);
/// Appends to `list1` an element for each element of `list2`, which is unchanged; answers `list1`.
/// A list may be appended to itself: it then holds its elements twice.
QELUTILS_API LL_ptr_s* LL_PTR_concat(LL_ptr_s* list1, LL_ptr_s* list2);
/// LL_PTR_concat, then deletes `list2`, unless it is `list1`; answers `list1`.
QELUTILS_API LL_ptr_s* LL_PTR_join(LL_ptr_s* list1, LL_ptr_s* list2);
QELUTILS_API LL_ptr_s* LL_PTR_copy(LL_ptr_s* list);

// The tag forms behave as their pointer namesakes. Where those answer null, pop, shift and data
// answer 0, so an empty list cannot be told from a removed tag 0.

QELUTILS_API LL_tag_s* LL_TAG_create();
QELUTILS_API void LL_TAG_delete(LL_tag_s* list);
QELUTILS_API void LL_TAG_clear(LL_tag_s* list);
QELUTILS_API LL_tag_element_s* LL_TAG_add_after(LL_tag_s* list, LL_tag_element_s* element,
                                                unsigned int tag);
QELUTILS_API LL_tag_element_s* LL_TAG_add_before(LL_tag_s* list, LL_tag_element_s* element,
                                                 unsigned int tag);
QELUTILS_API LL_tag_element_s* LL_TAG_push(LL_tag_s* list, unsigned int tag);
QELUTILS_API unsigned int LL_TAG_pop(LL_tag_s* list);
QELUTILS_API unsigned int LL_TAG_shift(LL_tag_s* list);
QELUTILS_API LL_tag_element_s* LL_TAG_remove(LL_tag_s* list, LL_tag_element_s* element);
QELUTILS_API bool LL_TAG_find_and_remove(LL_tag_s* list, unsigned int tag);
QELUTILS_API LL_tag_element_s* LL_TAG_find_next(LL_tag_s* list, LL_tag_element_s* element,
                                                unsigned int tag);
QELUTILS_API LL_tag_element_s* LL_TAG_find_prev(LL_tag_s* list, LL_tag_element_s* element,
                                                unsigned int tag);
QELUTILS_API LL_tag_element_s* LL_TAG_head(LL_tag_s* list);
QELUTILS_API LL_tag_element_s* LL_TAG_tail(LL_tag_s* list);
QELUTILS_API LL_tag_element_s* LL_TAG_next(LL_tag_element_s* element);
QELUTILS_API LL_tag_element_s* LL_TAG_prev(LL_tag_element_s* element);
QELUTILS_API unsigned int LL_TAG_data(LL_tag_element_s* element);
QELUTILS_API int LL_TAG_count(LL_tag_s* list);
QELUTILS_API int LL_TAG_array(LL_tag_s* list, unsigned int** array);
QELUTILS_API LL_tag_s* LL_TAG_concat(LL_tag_s* list1, LL_tag_s* list2);
QELUTILS_API LL_tag_s* LL_TAG_join(LL_tag_s* list1, LL_tag_s* list2);
QELUTILS_API LL_tag_s* LL_TAG_copy(LL_tag_s* list);
