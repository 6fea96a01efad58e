// Named memory pools. Deleting a pool frees everything allocated in it, so containers that live in
// a pool never walk their contents.
//
//   CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(64, "toolpath");
//   auto* xyz = static_cast<double*>(
//       CMEM_private_alloc_in_pool(pool, 3, sizeof(double), __LINE__, __FILE__));
//   CMEM_private_delete_pool(pool, __LINE__, __FILE__);  // xyz is gone too
//
// A block outside every pool is *persistent*: it lives until it is released. Allocation never
// answers null; a negative count, or a request of 2 GiB or more, raises an internal error. Several
// threads may allocate and release in one pool, except in a checking run with debug switches on.
// `line` and `file` are the caller's position, for the traces and reports of cmem_debug.h.
#pragma once

#include <cstddef>

#include "qelutils/export.h"

inline constexpr int CMEM_ERROR_INVALID_POOL = 920;

/// A pool's handle. It lives in the pool, and so do its texts.
struct CMEM_pool_s {
  int area;    ///< The number of its storage area.
  char* name;  ///< "CAM:" and the name that it was given.
  int size;    ///< In KB; only a hint, since a pool grows as needed.
  int line;    ///< Where it was created.
  char* file;  ///< Null when the creator gave none.
};

/// A new pool of at least 8 KB. Without a `name` it is named after the end of `file`.
QELUTILS_API CMEM_pool_s* CMEM_private_create_pool(int size_kb, const char* name, int line,
                                                   const char* file);
QELUTILS_API CMEM_pool_s* CMEM_create_multi_threading_enabled_pool(int size_kb, const char* name);

/// Frees every block of the pool, and the handle. No destructor runs. Null is ignored, but raises
/// CMEM_ERROR_INVALID_POOL in a checking run.
QELUTILS_API void CMEM_private_delete_pool(CMEM_pool_s* pool, int line, const char* file);

/// A zero-filled block of `n` elements, owned by `pool`, or persistent when `pool` is null.
QELUTILS_API QELUTILS_CALLED_DIRECTLY void* CMEM_private_alloc_in_pool(CMEM_pool_s* pool, int n,
                                                                       std::size_t size, int line,
                                                                       const char* file);
/// A zero-filled block in the pool that holds `object`; persistent when no pool does. Raises an
/// internal error for an object in transient storage.
QELUTILS_API void* CMEM_private_alloc_in_same_pool(const void* object, int n, std::size_t size,
                                                   int line, const char* file);
QELUTILS_API void* CMEM_private_alloc_persistent(int n, std::size_t size, int line,
                                                 const char* file);

/// Resizes a block within its own pool. It may move, and new bytes are not cleared. A null block
/// gives a persistent one.
QELUTILS_API void* CMEM_private_reall_in_same_pool(void* block, int n, std::size_t size, int line,
                                                   const char* file);
QELUTILS_API void* CMEM_private_realloc_persistent(void* block, int n, std::size_t size, int line,
                                                   const char* file);

/// Releases one block, of a pool or not. Null is ignored.
QELUTILS_API void CMEM_private_delete_object(void* block, int line, const char* file);

/// Remembers a pool, or null, for callers that ask; no allocation uses it. Answers 1. Raises
/// CMEM_ERROR_INVALID_POOL for a deleted pool, unless a new pool has since taken its address.
QELUTILS_API int CMEM_private_set_current_pool(CMEM_pool_s* pool, int line, const char* file);
/// Null at first, and once the current pool is deleted.
QELUTILS_API CMEM_pool_s* CMEM_ask_current_pool();
/// In a checking run, traces where the current pool was set if it is no longer valid.
QELUTILS_API void CMEM_check_statics();

/// In a checking run, 0 when `pointer` is null or points into a live block, else the storage
/// manager's code, which is traced under `label`. Otherwise always 0. Never raises.
QELUTILS_API int CMEM_validate_pointer(const void* pointer, const char* label, const char* file,
                                       int line);
