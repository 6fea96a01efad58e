#include "qelutils/core/linked_list.h"

#include <cstddef>

#include "korv/error.h"
#include "korv/storage.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "ll";

namespace Zanth::Containers {
namespace {

// One body for both families: they differ only in the type of their data.

template <class List>
using ElementOf = std::remove_pointer_t<decltype(List::head)>;

template <class List>
using DataOf = decltype(ElementOf<List>::data);

template <class List>
List* Checked(List* list) {
  if (list == nullptr && Error::IsChecking())
    ERROR_internal(kSourceName, __LINE__, "Null pointer encountered");
  return list;
}

template <class List>
List* Create() {
  return static_cast<List*>(SM_calloc_persistent(1, sizeof(List)));
}

template <class Element>
Element* NewElement(decltype(Element::data) data) {
  auto* element = static_cast<Element*>(SM_calloc_persistent(1, sizeof(Element)));
  element->data = data;
  return element;
}

template <class List>
ElementOf<List>* AddAfter(List* list, ElementOf<List>* element, DataOf<List> data) {
  Checked(list);
  if (element == nullptr) element = list->tail;
  auto* added = NewElement<ElementOf<List>>(data);
  added->prev = element;
  if (element == nullptr) {
    added->next = list->head;
    list->head = added;
  } else {
    added->next = element->next;
    element->next = added;
  }
  (added->next != nullptr ? added->next->prev : list->tail) = added;
  return added;
}

template <class List>
ElementOf<List>* AddBefore(List* list, ElementOf<List>* element, DataOf<List> data) {
  Checked(list);
  if (element == nullptr) element = list->head;
  auto* added = NewElement<ElementOf<List>>(data);
  added->next = element;
  if (element == nullptr) {
    added->prev = list->tail;
    list->tail = added;
  } else {
    added->prev = element->prev;
    element->prev = added;
  }
  (added->prev != nullptr ? added->prev->next : list->head) = added;
  return added;
}

template <class List>
ElementOf<List>* Remove(List* list, ElementOf<List>* element) {
  Checked(list);
  if (element == nullptr) element = list->head;
  if (element == nullptr) return nullptr;
  if (element == list->head) {
    if (element->prev != nullptr) {
      ERROR_severe(kSourceName, __LINE__, LL_ERROR_DAMAGED_LIST,
                   "The list->head prev pointer is not NULL.");
    }
    list->head = element->next;
  } else {
    if (element->prev == nullptr) {
      ERROR_severe(kSourceName, __LINE__, LL_ERROR_DAMAGED_LIST,
                   "The element prev pointer cannot be NULL.");
    }
    element->prev->next = element->next;
  }
  (element->next != nullptr ? element->next->prev : list->tail) = element->prev;
  ElementOf<List>* const following = element->next;
  SM_free(element);
  return following;
}

template <class List>
void Clear(List* list) {
  Checked(list);
  while (list->head != nullptr) Remove(list, list->head);
}

template <class List>
void Delete(List* list) {
  Clear(list);
  SM_free(list);
}

/// Removes `element`, if there is one, and answers its data.
template <class List>
DataOf<List> Take(List* list, ElementOf<List>* element) {
  if (element == nullptr) return {};
  const DataOf<List> data = element->data;
  Remove(list, element);
  return data;
}

template <class List>
DataOf<List> Pop(List* list) {
  return Take(list, Checked(list)->tail);
}

template <class List>
DataOf<List> Shift(List* list) {
  return Take(list, Checked(list)->head);
}

template <class List>
ElementOf<List>* FindNext(List* list, ElementOf<List>* element, DataOf<List> data) {
  Checked(list);
  for (element = element != nullptr ? element->next : list->head; element != nullptr;
       element = element->next) {
    if (element->data == data) return element;
  }
  return nullptr;
}

template <class List>
ElementOf<List>* FindPrevious(List* list, ElementOf<List>* element, DataOf<List> data) {
  Checked(list);
  for (element = element != nullptr ? element->prev : list->tail; element != nullptr;
       element = element->prev) {
    if (element->data == data) return element;
  }
  return nullptr;
}

template <class List>
bool FindAndRemove(List* list, DataOf<List> data) {
  ElementOf<List>* const found = FindNext(list, static_cast<ElementOf<List>*>(nullptr), data);
  if (found != nullptr) Remove(list, found);
  return found != nullptr;
}

template <class List>
int Count(List* list) {
  int count = 0;
  for (auto* element = Checked(list)->head; element != nullptr; element = element->next) ++count;
  return count;
}

template <class List>
int ToArray(List* list, DataOf<List>** array) {
  const int count = Count(list);
  *array = nullptr;
  if (count < 1) return count;
  *array = static_cast<DataOf<List>*>(SM_alloc_persistent(count * sizeof(DataOf<List>)));
  int at = 0;
  for (auto* element = list->head; element != nullptr; element = element->next) {
    (*array)[at++] = element->data;
  }
  return count;
}

template <class List>
List* Concat(List* list1, List* list2) {
  Checked(list1);
  // Stop at the element that was last on entry, so that a list appended to itself ends.
  ElementOf<List>* const last = Checked(list2)->tail;
  for (auto* element = list2->head; element != nullptr; element = element->next) {
    AddAfter(list1, static_cast<ElementOf<List>*>(nullptr), element->data);
    if (element == last) break;
  }
  return list1;
}

template <class List>
List* Join(List* list1, List* list2) {
  Concat(list1, list2);
  if (list2 != list1) Delete(list2);
  return list1;
}

template <class List>
List* Copy(List* list) {
  Checked(list);
  return Concat(Create<List>(), list);
}

template <class Element>
Element* Next(Element* element) {
  return element != nullptr ? element->next : nullptr;
}

template <class Element>
Element* Previous(Element* element) {
  return element != nullptr ? element->prev : nullptr;
}

template <class Element>
decltype(Element::data) Data(Element* element) {
  return element != nullptr ? element->data : decltype(Element::data){};
}

}  // namespace
}  // namespace Zanth::Containers

namespace C = Zanth::Containers;

LL_ptr_s* LL_PTR_create() { return C::Create<LL_ptr_s>(); }
void LL_PTR_delete(LL_ptr_s* list) { C::Delete(list); }
void LL_PTR_clear(LL_ptr_s* list) { C::Clear(list); }
LL_ptr_element_s* LL_PTR_add_after(LL_ptr_s* list, LL_ptr_element_s* element, void* data) {
  return C::AddAfter(list, element, data);
}
LL_ptr_element_s* LL_PTR_add_before(LL_ptr_s* list, LL_ptr_element_s* element, void* data) {
  return C::AddBefore(list, element, data);
}
LL_ptr_element_s* LL_PTR_push(LL_ptr_s* list, void* data) {
  return C::AddAfter(list, nullptr, data);
}
void* LL_PTR_pop(LL_ptr_s* list) { return C::Pop(list); }
void* LL_PTR_shift(LL_ptr_s* list) { return C::Shift(list); }
LL_ptr_element_s* LL_PTR_remove(LL_ptr_s* list, LL_ptr_element_s* element) {
  return C::Remove(list, element);
}
bool LL_PTR_find_and_remove(LL_ptr_s* list, void* data) { return C::FindAndRemove(list, data); }
LL_ptr_element_s* LL_PTR_find_next(LL_ptr_s* list, LL_ptr_element_s* element, void* data) {
  return C::FindNext(list, element, data);
}
LL_ptr_element_s* LL_PTR_find_prev(LL_ptr_s* list, LL_ptr_element_s* element, void* data) {
  return C::FindPrevious(list, element, data);
}
LL_ptr_element_s* LL_PTR_head(LL_ptr_s* list) { return C::Checked(list)->head; }
LL_ptr_element_s* LL_PTR_tail(LL_ptr_s* list) { return C::Checked(list)->tail; }
LL_ptr_element_s* LL_PTR_next(LL_ptr_element_s* element) { return C::Next(element); }
LL_ptr_element_s* LL_PTR_prev(LL_ptr_element_s* element) { return C::Previous(element); }
void* LL_PTR_data(LL_ptr_element_s* element) { return C::Data(element); }
int LL_PTR_count(LL_ptr_s* list) { return C::Count(list); }
int LL_PTR_array(LL_ptr_s* list, void*** array) { return C::ToArray(list, array); }
LL_ptr_s* LL_PTR_concat(LL_ptr_s* list1, LL_ptr_s* list2) { return C::Concat(list1, list2); }
LL_ptr_s* LL_PTR_join(LL_ptr_s* list1, LL_ptr_s* list2) { return C::Join(list1, list2); }
LL_ptr_s* LL_PTR_copy(LL_ptr_s* list) { return C::Copy(list); }

LL_tag_s* LL_TAG_create() { return C::Create<LL_tag_s>(); }
void LL_TAG_delete(LL_tag_s* list) { C::Delete(list); }
void LL_TAG_clear(LL_tag_s* list) { C::Clear(list); }
LL_tag_element_s* LL_TAG_add_after(LL_tag_s* list, LL_tag_element_s* element, unsigned int tag) {
  return C::AddAfter(list, element, tag);
}
LL_tag_element_s* LL_TAG_add_before(LL_tag_s* list, LL_tag_element_s* element, unsigned int tag) {
  return C::AddBefore(list, element, tag);
}
LL_tag_element_s* LL_TAG_push(LL_tag_s* list, unsigned int tag) {
  return C::AddAfter(list, nullptr, tag);
}
unsigned int LL_TAG_pop(LL_tag_s* list) { return C::Pop(list); }
unsigned int LL_TAG_shift(LL_tag_s* list) { return C::Shift(list); }
LL_tag_element_s* LL_TAG_remove(LL_tag_s* list, LL_tag_element_s* element) {
  return C::Remove(list, element);
}
bool LL_TAG_find_and_remove(LL_tag_s* list, unsigned int tag) {
  return C::FindAndRemove(list, tag);
}
LL_tag_element_s* LL_TAG_find_next(LL_tag_s* list, LL_tag_element_s* element, unsigned int tag) {
  return C::FindNext(list, element, tag);
}
LL_tag_element_s* LL_TAG_find_prev(LL_tag_s* list, LL_tag_element_s* element, unsigned int tag) {
  return C::FindPrevious(list, element, tag);
}
LL_tag_element_s* LL_TAG_head(LL_tag_s* list) { return C::Checked(list)->head; }
LL_tag_element_s* LL_TAG_tail(LL_tag_s* list) { return C::Checked(list)->tail; }
LL_tag_element_s* LL_TAG_next(LL_tag_element_s* element) { return C::Next(element); }
LL_tag_element_s* LL_TAG_prev(LL_tag_element_s* element) { return C::Previous(element); }
unsigned int LL_TAG_data(LL_tag_element_s* element) { return C::Data(element); }
int LL_TAG_count(LL_tag_s* list) { return C::Count(list); }
int LL_TAG_array(LL_tag_s* list, unsigned int** array) { return C::ToArray(list, array); }
LL_tag_s* LL_TAG_concat(LL_tag_s* list1, LL_tag_s* list2) { return C::Concat(list1, list2); }
LL_tag_s* LL_TAG_join(LL_tag_s* list1, LL_tag_s* list2) { return C::Join(list1, list2); }
LL_tag_s* LL_TAG_copy(LL_tag_s* list) { return C::Copy(list); }
