#include <cstring>
#include <vector>

#include "containers/carr_common.h"
#include "pool_blocks.h"
#include "qelutils/core/carr.h"

using namespace Zanth::Containers;

namespace {

constexpr int kPageListStep = 1000;

bool HoldsPointers(const CARR_maparray_t_tag& array) {
  return array.kind == CARR_MAPARRAY_POINTERS;
}

/// Calls `use` with page `number` as the kind of array that it is.
template <class Use>
auto WithPage(const CARR_maparray_t_tag& array, int number, Use use) {
  void* page = array.pages->data[number];
  return HoldsPointers(array) ? use(*static_cast<CARR_ptrarray_t_tag*>(page))
                              : use(*static_cast<CARR_array_t_tag*>(page));
}

std::size_t SlotSize(const CARR_maparray_t_tag& array) {
  return HoldsPointers(array) ? sizeof(void*) : array.element_size;
}

std::byte* SlotOf(const CARR_maparray_t_tag& array, int index) {
  return WithPage(array, index / array.page_size,
                  [&](auto& page) { return Slot(page, index % array.page_size); });
}

/// The bytes to store for the caller's `element`.
const void* BytesOf(const CARR_maparray_t_tag& array, const void* const& element) {
  return HoldsPointers(array) ? &element : element;
}

void* CreatePage(std::size_t element_size, int page_size, maparray_datatype_t kind,
                 CMEM_pool_s* pool) {
  if (kind == CARR_MAPARRAY_POINTERS) return CreatePtrarray(page_size, 0, pool);
  return CreateArray(element_size, page_size, 0, pool);
}

void AddPageIfFull(CARR_maparray_t_tag& array) {
  if (array.length < array.capacity) return;
  CARR_append_to_ptrarray(array.pages,
                          CreatePage(array.element_size, array.page_size, array.kind, array.pool));
  array.capacity += array.page_size;
  Succeed();
}

/// Frees the slot of `index`: from the back, each full page hands its last element to the next.
void ShiftUp(CARR_maparray_t_tag& array, int index) {
  for (int number = array.length / array.page_size; number > index / array.page_size; --number) {
    const int first = number * array.page_size;
    WithPage(array, number, [](auto& page) { OpenGap(page, 0); });
    std::memcpy(SlotOf(array, first), SlotOf(array, first - 1), SlotSize(array));
    WithPage(array, number - 1, [](auto& page) { --page.length; });
  }
  WithPage(array, index / array.page_size,
           [&](auto& page) { OpenGap(page, index % array.page_size); });
}

/// Drops the element at `index`: each later page hands its first element to the one before.
void ShiftDown(CARR_maparray_t_tag& array, int index) {
  const int last_page = (array.length - 1) / array.page_size;
  WithPage(array, index / array.page_size,
           [&](auto& page) { CloseGap(page, index % array.page_size); });
  for (int number = index / array.page_size + 1; number <= last_page; ++number) {
    const int first = number * array.page_size;
    WithPage(array, number - 1, [](auto& page) { ++page.length; });
    std::memcpy(SlotOf(array, first - 1), SlotOf(array, first), SlotSize(array));
    WithPage(array, number, [](auto& page) { CloseGap(page, 0); });
  }
}

int ResetPages(CARR_maparray_t_tag* array, Reset what) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  for (int number = 0; number < array->pages->length; ++number) {
    WithPage(*array, number, [what](auto& page) { ResetArray(&page, what); });
  }
  array->length = array->max_length = 0;
  return Succeed();
}

void FreePage(CARR_array_t_tag& page) { CARR_free_array(&page); }
void FreePage(CARR_ptrarray_t_tag& page) { CARR_free_ptrarray(&page); }

}  // namespace

CARR_maparray_t_tag* CARR_create_maparray(std::size_t element_size, int capacity, int grow_step,
                                          maparray_datatype_t kind, CMEM_pool_s* pool) {
  if (capacity < 1 || element_size == 0) return FailWithNull(kSourceName, kInvalidSize);
  if (kind == CARR_MAPARRAY_POINTERS && element_size != CARR_MAPARRAY_POINTER_SIZE) {
    return FailWithNull(kSourceName, "Pointers must be 4 bytes");
  }
  const int page_size = std::max(capacity, grow_step);
  void* first_page = CreatePage(element_size, page_size, kind, pool);
  auto* array = Zanth::Pool::Allocate<CARR_maparray_t_tag>(kSourceName, pool);
  *array = {.pages = CreatePtrarray(kPageListStep, kPageListStep, pool),
            .element_size = static_cast<int>(element_size),
            .page_size = page_size,
            .capacity = page_size,
            .kind = kind,
            .pool = pool};
  CARR_append_to_ptrarray(array->pages, first_page);
  return array;
}

void CARR_free_maparray(CARR_maparray_t_tag* array) {
  if (array == nullptr) return;
  for (int number = 0; number < array->pages->length; ++number) {
    WithPage(*array, number, [](auto& page) { FreePage(page); });
  }
  CARR_free_ptrarray(array->pages);
  Zanth::Pool::Release(kSourceName, array);
}

int CARR_ask_maparray_length(CARR_maparray_t_tag* array, int* length) {
  return AskLength(array, length);
}

void* CARR_ask_maparray_element(CARR_maparray_t_tag* array, int index) {
  if (array == nullptr) return FailWithNull(kSourceName, kNullPointer);
  if (!HasIndex(*array, index)) return FailWithNull(kSourceName, "Index out of range");
  void* slot = SlotOf(*array, index);
  return HoldsPointers(*array) ? *static_cast<void**>(slot) : slot;
}

int CARR_append_to_maparray(CARR_maparray_t_tag* array, void* element) {
  if (array == nullptr || element == nullptr) return Fail(kSourceName, kNullPointer);
  AddPageIfFull(*array);
  std::memmove(SlotOf(*array, array->length), BytesOf(*array, element), SlotSize(*array));
  WithPage(*array, array->length / array->page_size, [](auto& page) { Lengthen(page); });
  ++array->length;
  return 1;
}

int CARR_insert_into_maparray(CARR_maparray_t_tag* array, void* element, int index) {
  if (array == nullptr || element == nullptr) return Fail(kSourceName, kNullPointer);
  if (index == array->length) return CARR_append_to_maparray(array, element);
  if (!HasIndex(*array, index)) return Fail(kSourceName, kOutOfBounds);

  // The element may be one of those that are about to move.
  const auto* bytes = static_cast<const std::byte*>(BytesOf(*array, element));
  const std::vector<std::byte> copy(bytes, bytes + SlotSize(*array));
  AddPageIfFull(*array);
  ShiftUp(*array, index);
  std::ranges::copy(copy, SlotOf(*array, index));
  Lengthen(*array);
  return 1;
}

int CARR_delete_from_maparray(CARR_maparray_t_tag* array, int index) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  if (!HasIndex(*array, index)) return Fail(kSourceName, kOutOfBounds);
  ShiftDown(*array, index);
  --array->length;
  return Succeed();
}

int CARR_reset_maparray(CARR_maparray_t_tag* array) {
  return ResetPages(array, Reset::LengthAndStorage);
}

int CARR_reset_maparray_length(CARR_maparray_t_tag* array) {
  return ResetPages(array, Reset::LengthOnly);
}

int CARR__resolve_maparray_index(CARR_maparray_t_tag* array, int index, void** page, int* slot) {
  if (array == nullptr) return Fail(kSourceName, "Unexpected Null Pointer.");
  if (index < 0) return Fail(kSourceName, "Invalid array index.");
  const int number = index / array->page_size;
  *page = HasIndex(*array->pages, number) ? array->pages->data[number] : nullptr;
  *slot = index % array->page_size;
  return Succeed();
}

int CARR__ask_num_arrays(CARR_maparray_t_tag* array) {
  return array != nullptr ? array->pages->length : Fail(kSourceName, kNullPointer);
}
