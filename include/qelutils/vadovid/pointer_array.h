// A growable array of borrowed pointers, the container behind a node's children and a column's
// spots. It never owns what it points at.
//
//   NodeArray children;
//   children.SetSize(2);           // two null entries
//   children.SetValue(1, node);
//   Node* second = children[1];    // node; children[7] is null
//
// Writes outside the array raise the severe error 550000 and do not return; reads outside it
// answer null. The storage may be larger than the size, so that growing by one is cheap.
#pragma once

#include <algorithm>
#include <cstring>

#include "korv/memory.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver::VADOvid {

/// Raises 550000 "Array index %d out of range - array has %d elements".
[[noreturn]] QELUTILS_API void RaiseArrayIndexOutOfRange(int index, int size);
/// Raises 550000 "Attempt to write out of range 0", or "... 0..%d" for a non-empty array.
[[noreturn]] QELUTILS_API void RaiseArrayWriteOutOfRange(int size);

template <class T>
class PointerArray {
 public:
  PointerArray() = default;
  explicit PointerArray(int size) { SetSize(size); }
  PointerArray(const PointerArray& other) { SetValues(0, other.m_size, other.m_values); }
  PointerArray& operator=(const PointerArray& other) {
    if (this != &other) {
      SetSize(0);
      SetValues(0, other.m_size, other.m_values);
    }
    return *this;
  }
  virtual ~PointerArray() { Memory::CppMemory::free(m_values); }

  /// Entry `index`, or null for an index outside the array.
  T* operator[](int index) const {
    return index >= 0 && index < m_size ? m_values[index] : nullptr;
  }
  int GetSize() const { return m_size; }
  /// The entries, valid until the size changes; null while the array has no storage.
  T** GetValuesArray() const { return m_values; }

  /// Keeps the first entries and fills new ones with null; 0 or less releases the storage.
  void SetSize(int size) {
    if (size <= 0) {
      Memory::CppMemory::free(m_values);
      m_values = nullptr;
      m_size = m_capacity = 0;
      return;
    }
    if (size > m_capacity) Reserve(std::max(size, m_capacity + m_capacity / 2));
    if (size > m_size) std::fill(m_values + m_size, m_values + size, nullptr);
    m_size = size;
  }

  void SetValue(int index, T* value) {
    if (index < 0 || index >= m_size) RaiseArrayIndexOutOfRange(index, m_size);
    m_values[index] = value;
  }

  /// Copies `count` entries to `start`. An array without storage takes them from position 0.
  void SetValues(int start, int count, T* const* values) {
    if (start < 0 || count < 0) RaiseArrayWriteOutOfRange(0);
    if (count == 0) return;
    if (m_values == nullptr) {
      SetSize(count);
      std::copy(values, values + count, m_values);
      return;
    }
    if (start + count > m_size) RaiseArrayWriteOutOfRange(m_size);
    std::copy(values, values + count, m_values + start);
  }

 private:
  void Reserve(int capacity) {
    auto* values = static_cast<T**>(Memory::CppMemory::allocate(sizeof(T*) * capacity));
    if (m_size > 0) std::memcpy(values, m_values, sizeof(T*) * m_size);
    Memory::CppMemory::free(m_values);
    m_values = values;
    m_capacity = capacity;
  }

  T** m_values = nullptr;
  int m_size = 0;
  int m_capacity = 0;
};

}  // namespace Zanth::Vaziver::VADOvid
