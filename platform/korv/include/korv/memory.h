// Memory for the class layer: its allocator and its smart pointers.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "korv/export.h"
#include "korv/storage.h"

namespace Zanth::Memory {

/// The heap of C++ objects. It is apart from the storage areas, so that the sanitizers and leak
/// checkers see each object.
struct KORV_API CppMemory {
  /// Never null, also for size 0; raises when memory has run out.
  static void* allocate(std::size_t size);
  static void free(void* block) noexcept;
};

/// A base that makes `new` and `delete` of a class go through CppMemory.
struct KORV_API Allocated {
  static void* operator new(std::size_t size) { return CppMemory::allocate(size); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* block) noexcept { CppMemory::free(block); }
  static void operator delete(void*, void*) noexcept {}
};

/// The allocator of standard containers in the class layer. CppMemory and the standard allocator
/// draw on one heap, so it is that allocator, and such containers mix freely with a caller's own.
template <class T>
using SMAlloc = std::allocator<T>;

template <class T>
using SharedPtr = std::shared_ptr<T>;
template <class T>
using WeakPtr = std::weak_ptr<T>;
template <class T>
using ScopedPtr = std::unique_ptr<T>;

struct StorageDeleter {
  void operator()(const void* block) const { SM_free(block); }
};

/// Owns a block of the storage manager, such as a text that a procedural call hands out.
template <class T>
using SMPtr = std::unique_ptr<T, StorageDeleter>;

}  // namespace Zanth::Memory

namespace Zanth {

/// The standard vector on the class layer's allocator.
template <class T>
using vector = std::vector<T, Memory::SMAlloc<T>>;

}  // namespace Zanth
