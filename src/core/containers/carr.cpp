#include "qelutils/core/carr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "containers/carr_common.h"
#include "korv/compiler.h"
#include "korv/error.h"
#include "korv/scope_exit.h"
#include "pool_blocks.h"

namespace Zanth::Containers {
namespace {

constexpr int kDefaultGrowStep = 5;

template <class Array>
Array* Create(std::size_t element_size, int capacity, int grow_step, CMEM_pool_s* pool) {
  if (capacity < 1 || element_size == 0) return FailWithNull(kSourceName, kInvalidSize);
  // The storage comes first: it is the one request that can be too large.
  void* data = CMEM_private_alloc_in_pool(pool, capacity, element_size, __LINE__, kSourceName);
  auto* array = Pool::Allocate<Array>(kSourceName, pool);
  array->data = static_cast<decltype(array->data)>(data);
  array->capacity = capacity;
  array->grow_step = grow_step > 0 ? grow_step : kDefaultGrowStep;
  array->pool = pool;
  return array;
}

template <class Array>
void Free(Array* array) {
  if (array == nullptr) return;
  Pool::Release(kSourceName, array->data);
  Pool::Release(kSourceName, array);
}

int SumOfCounts(int a, int b) {
  int sum;
  if (Zanth::AddOverflows(a, b, sum)) {
    ERROR_internal(kSourceName, __LINE__, "An array cannot hold %d and %d more elements", a, b);
  }
  return sum;
}

template <class Array>
void Enlarge(Array& array, int capacity) {
  const auto resize =
      array.pool != nullptr ? CMEM_private_reall_in_same_pool : CMEM_private_realloc_persistent;
  array.data = static_cast<decltype(array.data)>(
      resize(array.data, capacity, ElementSize(array), __LINE__, kSourceName));
  std::fill(Slot(array, array.capacity), Slot(array, capacity), std::byte{0});
  array.capacity = capacity;
}

void EnlargeThroughCopyFunction(CARR_array_t_tag& array, int capacity) {
  const std::size_t size = array.element_size;
  void* other =
      array.pool != nullptr
          ? CMEM_private_alloc_in_same_pool(array.data, capacity, size, __LINE__, kSourceName)
          : CMEM_private_alloc_persistent(capacity, size, __LINE__, kSourceName);
  // The new block if the copy function throws, else the old one.
  const ScopeExit release([&] { Pool::Release(kSourceName, other); });
  for (int i = 0; i < array.length; ++i) {
    array.copy_function(Slot(array, i), static_cast<std::byte*>(other) + i * size);
  }
  std::swap(array.data, other);
  array.capacity = capacity;
}

template <class Array>
bool IsFull(const Array& array) {
  return array.length >= array.capacity;
}

template <class Array>
int NextCapacity(const Array& array) {
  return SumOfCounts(array.capacity, array.grow_step);
}

/// Which of the array's own elements `element` is. Growth would leave its address dangling.
std::optional<int> OwnIndex(const CARR_array_t_tag& array, const void* element) {
  const std::uintptr_t offset =
      reinterpret_cast<std::uintptr_t>(element) - reinterpret_cast<std::uintptr_t>(array.data);
  if (offset >= array.length * array.element_size) return std::nullopt;
  return static_cast<int>(offset / array.element_size);
}

/// Grows a full array before an append; answers where `element` is afterwards.
const void* GrowToAppend(CARR_array_t_tag& array, const void* element) {
  const std::optional<int> own_index = OwnIndex(array, element);
  if (array.copy_function != nullptr) {
    EnlargeThroughCopyFunction(array, NextCapacity(array));
  } else {
    Enlarge(array, NextCapacity(array));
  }
  Succeed();
  return own_index ? Slot(array, *own_index) : element;
}

template <class Array>
int Delete(Array* array, int index) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  if (!HasIndex(*array, index)) return Fail(kSourceName, kOutOfBounds);
  CloseGap(*array, index);
  return Succeed();
}

template <class Array>
void Swap(Array& array, int first, int second) {
  std::swap_ranges(Slot(array, first), Slot(array, first + 1), Slot(array, second));
}

template <class Array>
int Reverse(Array* array) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  for (int i = 0; i < array->length / 2; ++i) Swap(*array, i, array->length - 1 - i);
  return 1;
}

template <class Array>
int Sort(Array* array, CARR_compare_fn_t compare) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  if (array->length > 1) {
    if (compare == nullptr) return Fail(kSourceName, kNullPointer);
    std::qsort(array->data, array->length, ElementSize(*array), compare);
  }
  return Succeed();
}

}  // namespace

CARR_array_t_tag* CreateArray(std::size_t element_size, int capacity, int grow_step,
                              CMEM_pool_s* pool) {
  auto* array = Create<CARR_array_t_tag>(element_size, capacity, grow_step, pool);
  if (array != nullptr) array->element_size = element_size;
  return array;
}

CARR_ptrarray_t_tag* CreatePtrarray(int capacity, int grow_step, CMEM_pool_s* pool) {
  return Create<CARR_ptrarray_t_tag>(sizeof(void*), capacity, grow_step, pool);
}

}  // namespace Zanth::Containers

using namespace Zanth::Containers;

CARR_array_t_tag* CARR_create_array(std::size_t element_size, int capacity, int grow_step) {
  return CreateArray(element_size, capacity, grow_step, nullptr);
}

CARR_array_t_tag* CARR_create_pool_array(std::size_t element_size, int capacity, int grow_step,
                                         CMEM_pool_s* pool) {
  if (pool == nullptr) return FailWithNull(kSourceName, "Invalid pool to allocate array in");
  return CreateArray(element_size, capacity, grow_step, pool);
}

CARR_ptrarray_t_tag* CARR_create_ptrarray(int capacity, int grow_step) {
  return CreatePtrarray(capacity, grow_step, nullptr);
}

CARR_ptrarray_t_tag* CARR_create_pool_ptrarray(int capacity, int grow_step, CMEM_pool_s* pool) {
  if (pool == nullptr) return FailWithNull(kSourceName, "Invalid pool to allocate ptrarray in");
  return CreatePtrarray(capacity, grow_step, pool);
}

int CARR_append_to_array(CARR_array_t_tag* array, void* element) {
  if (array == nullptr || element == nullptr) return Fail(kSourceName, kNullPointer);
  const void* const source = IsFull(*array) ? GrowToAppend(*array, element) : element;
  if (array->copy_function != nullptr) {
    array->copy_function(source, Slot(*array, array->length));
  } else {
    std::memmove(Slot(*array, array->length), source, array->element_size);
  }
  Lengthen(*array);
  return 1;
}

int CARR_insert_into_array(CARR_array_t_tag* array, void* element, int index) {
  if (array == nullptr || element == nullptr) return Fail(kSourceName, kNullPointer);
  if (index == array->length) return CARR_append_to_array(array, element);
  if (!HasIndex(*array, index)) return Fail(kSourceName, kOutOfBounds);

  const std::optional<int> own_index = OwnIndex(*array, element);
  if (IsFull(*array)) Enlarge(*array, NextCapacity(*array));
  OpenGap(*array, index);
  if (own_index) element = Slot(*array, *own_index < index ? *own_index : *own_index + 1);
  std::memcpy(Slot(*array, index), element, array->element_size);
  return 1;
}

int CARR_append_to_ptrarray(CARR_ptrarray_t_tag* array, void* pointer) {
  return CARR_insert_into_ptrarray(array, pointer, array != nullptr ? array->length : 0);
}

int CARR_insert_into_ptrarray(CARR_ptrarray_t_tag* array, void* pointer, int index) {
  if (array == nullptr || pointer == nullptr) return Fail(kSourceName, kNullPointer);
  if (index < 0 || index > array->length) return Fail(kSourceName, kOutOfBounds);
  if (IsFull(*array)) {
    Enlarge(*array, NextCapacity(*array));
    Succeed();
  }
  OpenGap(*array, index);
  array->data[index] = pointer;
  return 1;
}

int CARR_swap_array_elements(CARR_array_t_tag* array, int first, int second) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  if (!HasIndex(*array, first) || !HasIndex(*array, second)) return Fail(kSourceName, kOutOfBounds);
  if (first != second) Swap(*array, first, second);
  return 1;
}

int CARR_copy_array(CARR_array_t_tag* array, CARR_array_t_tag** copy) {
  if (array == nullptr || copy == nullptr) return Fail(kSourceName, kNullPointer);
  CARR_array_t_tag* made =
      CreateArray(array->element_size, array->capacity, array->grow_step, array->pool);
  if (made == nullptr) return 0;
  std::copy(Slot(*array, 0), Slot(*array, array->length), Slot(*made, 0));
  made->length = array->length;
  made->max_length = array->max_length;
  *copy = made;
  return Succeed();
}

int CARR_merge_arrays(CARR_array_t_tag* target, CARR_array_t_tag* source) {
  if (target == nullptr || source == nullptr) return Fail(kSourceName, kNullPointer);
  if (target == source || target->element_size != source->element_size) {
    return Fail(kSourceName, "Invalid arguments");
  }
  const int combined = SumOfCounts(target->length, source->length);
  if (combined > target->capacity) Enlarge(*target, combined);
  std::copy(Slot(*source, 0), Slot(*source, source->length), Slot(*target, target->length));
  std::fill(Slot(*source, 0), Slot(*source, source->length), std::byte{0});
  Lengthen(*target, std::exchange(source->length, 0));
  return 1;
}

void CARR_free_array(CARR_array_t_tag* array) { Free(array); }
void CARR_free_ptrarray(CARR_ptrarray_t_tag* array) { Free(array); }

int CARR_ask_array_length(CARR_array_t_tag* array, int* length) { return AskLength(array, length); }
int CARR_ask_ptrarray_length(CARR_ptrarray_t_tag* array, int* length) {
  return AskLength(array, length);
}

int CARR_delete_from_array(CARR_array_t_tag* array, int index) { return Delete(array, index); }
int CARR_delete_from_ptrarray(CARR_ptrarray_t_tag* array, int index) {
  return Delete(array, index);
}

int CARR_reset_array(CARR_array_t_tag* array) { return ResetArray(array, Reset::LengthAndStorage); }
int CARR_reset_ptrarray(CARR_ptrarray_t_tag* array) {
  return ResetArray(array, Reset::LengthAndStorage);
}

int CARR_reset_array_length(CARR_array_t_tag* array) {
  return ResetArray(array, Reset::LengthOnly);
}
int CARR_reset_ptrarray_length(CARR_ptrarray_t_tag* array) {
  return ResetArray(array, Reset::LengthOnly);
}

int CARR_reverse_array(CARR_array_t_tag* array) { return Reverse(array); }
int CARR_reverse_ptrarray(CARR_ptrarray_t_tag* array) { return Reverse(array); }

int CARR_sort_array(CARR_array_t_tag* array, CARR_compare_fn_t compare) {
  return Sort(array, compare);
}
int CARR_sort_ptrarray(CARR_ptrarray_t_tag* array, CARR_compare_fn_t compare) {
  return Sort(array, compare);
}
