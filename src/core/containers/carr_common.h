// What the three arrays share. An array of pointers is an array whose elements are pointers.
#pragma once

#include <algorithm>
#include <cstddef>

#include "containers/outcome.h"
#include "qelutils/core/carr.h"

namespace Zanth::Containers {

/// The name by which the arrays are known in their reports.
inline constexpr const char* kSourceName = "carr";

inline constexpr char kInvalidSize[] = "Invalid size of Array";
inline constexpr char kNullPointer[] = "Unexpected Null Pointer ";
inline constexpr char kOutOfBounds[] = "Exceeded Array Bounds";

inline std::size_t ElementSize(const CARR_array_t_tag& array) { return array.element_size; }
inline std::size_t ElementSize(const CARR_ptrarray_t_tag&) { return sizeof(void*); }

template <class Array>
std::byte* Slot(const Array& array, int index) {
  return reinterpret_cast<std::byte*>(array.data) + index * ElementSize(array);
}

template <class Array>
bool HasIndex(const Array& array, int index) {
  return index >= 0 && index < array.length;
}

template <class Array>
void Lengthen(Array& array, int count = 1) {
  array.length += count;
  array.max_length = std::max(array.max_length, array.length);
}

template <class Array>
int AskLength(const Array* array, int* length) {
  if (array == nullptr || length == nullptr) return Fail(kSourceName, kNullPointer);
  *length = array->length;
  return Succeed();
}

/// Moves the elements from `index` on up one slot. The array must have room.
template <class Array>
void OpenGap(Array& array, int index) {
  std::copy_backward(Slot(array, index), Slot(array, array.length), Slot(array, array.length + 1));
  Lengthen(array);
}

/// Drops the element at `index` and clears the slot that falls free at the end.
template <class Array>
void CloseGap(Array& array, int index) {
  std::copy(Slot(array, index + 1), Slot(array, array.length), Slot(array, index));
  --array.length;
  std::fill_n(Slot(array, array.length), ElementSize(array), std::byte{0});
}

enum class Reset { LengthOnly, LengthAndStorage };

template <class Array>
int ResetArray(Array* array, Reset what) {
  if (array == nullptr) return Fail(kSourceName, kNullPointer);
  if (what == Reset::LengthAndStorage) {
    std::fill(Slot(*array, 0), Slot(*array, array->capacity), std::byte{0});
  }
  array->length = array->max_length = 0;
  return Succeed();
}

/// These take a null pool for persistent storage. Null after a recorded failure.
CARR_array_t_tag* CreateArray(std::size_t element_size, int capacity, int grow_step,
                              CMEM_pool_s* pool);
CARR_ptrarray_t_tag* CreatePtrarray(int capacity, int grow_step, CMEM_pool_s* pool);

}  // namespace Zanth::Containers
