// The polygon container, which lives in the sibling library "vevevidozirozovi" and is reached
// through the table poly_vtbl; and the two allocators that other libraries share with it.
//
//   int container = 0;
//   QELUTILS_CreateContainer(&container);   // loads the library on first need
//   auto* cut = reinterpret_cast<int (*)(int, const
//   double*)>(poly_vtbl.entries[QELUTILS_ENTRY_QELUTILS_PlaneCut]);
//
// Loading binds every named entry, initialises the container and insists on version 0.75; a
// library that is missing, lacks a name or refuses the version raises, and the next call tries
// again. Nothing here takes a lock.
#pragma once

#include <cstddef>

#include "qelutils/export.h"

inline constexpr int POLY_VTBL_SIZE = 170;
/// Raised when the library is missing or refuses the version.
inline constexpr int POLY_ERROR_UNAVAILABLE = 99999;

/// Entry points by index; null until the first load. Entry 1 is filled by nobody here.
struct poly_vtbl_t {
  void* entries[POLY_VTBL_SIZE];
};

enum poly_vtbl_entry_e : int {
#define QEL_POLY_ENTRY(index, name) QELUTILS_ENTRY_##name = index,
#include "qelutils/automation/poly_entries.inc"
#undef QEL_POLY_ENTRY
  /// Releases what entry 0 handed out; the host may fill it.
  QELUTILS_ENTRY_ReleaseInstancePolyContainerAccess = 1,
};

extern QELUTILS_API poly_vtbl_t poly_vtbl;

namespace Zanth::PolyContainer {
/// The container's access object; it belongs to the library.
class IAbsPolyContainerAccess;
}  // namespace Zanth::PolyContainer

QELUTILS_API void QELUTILS_loadPolyModule();
QELUTILS_API bool QELUTILS_PolyModuleLoaded();
/// Unloads a loaded library; the table keeps its entries until the next load binds them again.
QELUTILS_API void QELUTILS_unloadPolyModule();

// Each loads the library first and answers what its entry answers.
QELUTILS_API int QELUTILS_CreateContainer(int* container);
QELUTILS_API int QELUTILS_CreateParabolicPolyContainer(int* container);
QELUTILS_API int QELUTILS_NewCrvGroup(int group);
QELUTILS_API Zanth::PolyContainer::IAbsPolyContainerAccess*
QELUTILS_GetInstanceIAbsPolyContainerAccess();
/// Does nothing while entry 1 is null.
QELUTILS_API void QELUTILS_ReleaseInstanceIAbsPolyContainerAccess();

namespace Zanth::PolyContainer {

/// What both allocators below are: a function that allocates and one that frees.
class QELUTILS_API AllocatorPair {
 public:
  struct Functions {
    void* (*allocate)(std::size_t size);
    void (*free)(void* block);
  };

  void* Alloc(std::size_t size);
  void Free(void* block);

 protected:
  explicit AllocatorPair(const Functions& functions);
  AllocatorPair(const AllocatorPair& other);
  AllocatorPair& operator=(const AllocatorPair& other);
  /// Leaves both functions null.
  ~AllocatorPair();

 private:
  Functions m_functions;
};

}  // namespace Zanth::PolyContainer

namespace Zanth::PolyContainer::CaePoly {

/// The container's allocator: the class layer's memory. One instance at a time.
class QELUTILS_API MemoryManager : public AllocatorPair {
 public:
  static MemoryManager* CreateInstance();
  /// Also empties the register when it holds this instance.
  static void DeleteInstance();

 private:
  MemoryManager();
  MemoryManager(const MemoryManager& other);
  MemoryManager& operator=(const MemoryManager& other);
  ~MemoryManager();

  static MemoryManager* spInstance;
};

/// The manager in use: the first that is registered stays.
class QELUTILS_API MemoryManagerRegister {
 public:
  static void Register(MemoryManager* manager);
  static MemoryManager* Retrieve();

 private:
  friend class MemoryManager;
  static MemoryManager* spmm;
};

}  // namespace Zanth::PolyContainer::CaePoly

namespace Zanth::SamPc {

/// An allocator chosen by RIZED_SAM_MEMORY_CALLBACK when the first instance is made: 1 the class
/// layer's memory, 2 the storage manager, anything else the process heap.
class QELUTILS_API MemoryManager : public PolyContainer::AllocatorPair {
 public:
  static MemoryManager* CreateInstance();
  static void DeleteInstance();

 private:
  MemoryManager();
  MemoryManager(const MemoryManager& other);
  MemoryManager& operator=(const MemoryManager& other);
  ~MemoryManager();

  static MemoryManager* spInstance;
};

}  // namespace Zanth::SamPc
