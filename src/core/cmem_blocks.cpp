/*
 * Hands out, resizes and frees blocks of the storage manager, in a pool's area or in persistent
 * storage. Each allocating or resizing function first turns its count and size into one byte count
 * through BytesOf, which raises on a request that does not fit. In a checking run the functions
 * also trace what they do, count persistent blocks and report them to CMEM__track_persistent;
 * otherwise they go on to the storage manager with little extra work. The line and file that
 * callers pass serve these reports and the error messages.
 */
#include "cmem_state.h"

#include <limits>

#include "korv/compiler.h"
#include "korv/storage.h"
#include "qelutils/core/cmem.h"

using Zanth::Checking::TraceFormat;
using Zanth::Error::IsChecking;
using Zanth::Pool::g_debug;
using Zanth::Pool::kSourceName;
using Zanth::Pool::kTrace;

namespace {

[[noreturn]] KORV_COLD void RaiseBadRequest(int n, std::size_t size, int line, const char* file) {
  ERROR_internal(kSourceName, __LINE__, "Cannot allocate %d elements of %zu bytes at %s:%d", n,
                 size, file, line);
}

// Negative n is tested first, because the cast would turn it into a huge count. The product must
// fit an int: 3 elements of 8 bytes give 24, but 70000 of 40000 bytes raise, as 2800000000 is
// above 2147483647. Zero bytes pass.
int BytesOf(int n, std::size_t size, int line, const char* file) {
  std::size_t bytes = 0;
  if (n < 0 || Zanth::MultiplyOverflows(static_cast<std::size_t>(n), size, bytes) ||
      bytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    RaiseBadRequest(n, size, line, file);
  }
  return static_cast<int>(bytes);
}

/// With the validate switch on, raises if any storage is damaged. `request` and `details`, followed
/// by the caller's position, then say what was being asked for.
template <class... Details>
void ValidateStorage(int line, const char* file, TraceFormat request, const Details&... details) {
  if (!g_debug.validate) return;
  const int code = Zanth::Pool::CodeRaisedBy(SM_validate_all);
  if (code == 0) return;
  // The damage was there before this request was served; the trace names the request that came
  // upon it, ahead of the raise.
  kTrace(request, details..., file, line);
  kTrace("ERROR:  SM (error code %d) possibly corrupted at %s:%d\n", code, file, line);
  ERROR_internal(kSourceName, __LINE__, "SM (error code %d) possibly corrupted at %s:%d", code,
                 file, line);
}

void TracePersistentFallback(int bytes, const void* block, int line, const char* file) {
  kTrace("-> Allocated %d bytes for object %p at %s:%d in SM persistent storage\n", bytes, block,
         file, line);
}

// Out of line, so that the unchecked path keeps a small frame.
KORV_NOINLINE void* AllocateInPoolChecked(const CMEM_pool_s* pool, int bytes, int line,
                                          const char* file) {
  ValidateStorage(line, file, "-> Requesting %d bytes in pool at %s:%d\n", bytes);
  if (pool == nullptr) {
    // The persistent allocator does the counting and tracking, so this path must not do it again.
    // The byte count passes as that many elements of size 1.
    void* block = CMEM_private_alloc_persistent(bytes, 1, line, file);
    if (g_debug.object) TracePersistentFallback(bytes, block, line, file);
    return block;
  }
  void* block = SM_calloc_in_area(pool->area, 1, bytes);
  if (g_debug.TracesBlocksOf(pool->area)) {
    kTrace("-> Allocated %d bytes for object %p in pool %d at %s:%d\n   pool_name: %s\n", bytes,
           block, pool->area, file, line, pool->name);
  }
  return block;
}

void NoteAllocationBeside(const void* object, int area, void* block, int bytes, int line,
                          const char* file) {
  const bool persistent = area == SM_PERSISTENT_AREA;
  if (persistent) {
    const int count = ++g_debug.persistent_allocations;
    if (g_debug.persistent) kTrace("-> # alloc_persistent: %d (%s:%d)\n", count, file, line);
    // A null old block marks a new allocation; a resize passes both blocks, and a release passes a
    // null new block with 0 bytes.
    CMEM__track_persistent(block, nullptr, line, file, bytes);
  }
  if (!g_debug.TracesBlocksOf(area)) return;
  if (object != nullptr) {
    kTrace("-> Allocated %d bytes for object %p in pool %d at %s:%d\n   pool name: %s\n", bytes,
           block, persistent ? SM_NO_AREA : area, file, line, SM_ask_area_name(area));
  } else if (g_debug.persistent) {
    TracePersistentFallback(bytes, block, line, file);
  }
}

/// Keeps the books of a checking run after `old_block` became `block`; answers the block's area.
/// A resize is no allocation, also of a null block: only the unfreed list learns of it.
int NoteResizing(void* block, const void* old_block, int bytes, int line, const char* file) {
  // Asked of the new block, as the old one may be gone after the resize.
  const int area = SM_ask_area(block);
  if (area != SM_PERSISTENT_AREA) return area;
  CMEM__track_persistent(block, old_block, line, file, bytes);
  return area;
}

void TraceRelease(const void* block, int area, int line, const char* file) {
  if (block == nullptr) return kTrace("-> Trying to delete NULL pointer at %s:%d\n", file, line);
  if (area < 0) return kTrace("-> Deleting object %p at %s:%d\n", block, file, line);
  kTrace("-> Deleting object %p in pool %d at %s:%d\n", block, area, file, line);
}

// Only persistent blocks are counted and reported to the tracker; a block in a pool is at most
// traced.
void NoteRelease(const void* block, int line, const char* file) {
  const int area = SM_ask_area(block);
  if (g_debug.TracesBlocksOf(area)) TraceRelease(block, area, line, file);
  if (area != SM_PERSISTENT_AREA) return;
  CMEM__track_persistent(nullptr, block, line, file, 0);
  const int count = ++g_debug.persistent_releases;
  if (g_debug.persistent) kTrace("-> # free_persistent: %d (%s:%d)\n", count, file, line);
}

}  // namespace

void* CMEM_private_alloc_in_pool(CMEM_pool_s* pool, int n, std::size_t size, int line,
                                 const char* file) {
  const int bytes = BytesOf(n, size, line, file);
  if (IsChecking()) [[unlikely]] {
    return AllocateInPoolChecked(pool, bytes, line, file);
  }
  // Without a pool the block goes to persistent storage, as in the checked path.
  return SM_calloc_in_area(pool != nullptr ? pool->area : SM_PERSISTENT_AREA, 1, bytes);
}

void* CMEM_private_alloc_persistent(int n, std::size_t size, int line, const char* file) {
  const int bytes = BytesOf(n, size, line, file);
  ValidateStorage(line, file, "-> Requesting %d persistent bytes at %s:%d\n", bytes);
  void* block = SM_calloc_persistent(1, bytes);
  if (!IsChecking()) return block;

  // Counts even with the trace switch off, so the numbers stay right when it is turned on later in
  // the run.
  const int count = ++g_debug.persistent_allocations;
  if (g_debug.persistent) kTrace("-> # alloc_persistent: %d at %s:%d\n", count, file, line);
  if (g_debug.object) {
    kTrace("-> Allocated %d bytes for object %p in SM persistent storage at %s:%d\n", bytes, block,
           file, line);
  }
  CMEM__track_persistent(block, nullptr, line, file, bytes);
  return block;
}

void* CMEM_private_alloc_in_same_pool(const void* object, int n, std::size_t size, int line,
                                      const char* file) {
  const int bytes = BytesOf(n, size, line, file);
  CMEM_validate_pointer(object, "object", file, line);
  ValidateStorage(line, file, "-> Requesting %d bytes in same pool at %s:%d\n", bytes);

  // A null object has no area to share, so its block goes to persistent storage, as does one
  // beside an object in no area.
  int area = object != nullptr ? SM_ask_area(object) : SM_NO_AREA;
  // A transient neighbour is refused rather than served from elsewhere, also outside checking
  // runs.
  if (area == SM_TRANSIENT_AREA) {
    ERROR_internal(kSourceName, __LINE__,
                   "CMEM_private_alloc_in_same_pool asked to allocate in TRANSIENT area");
  }
  if (area == SM_NO_AREA) area = SM_PERSISTENT_AREA;
  void* block = SM_calloc_in_area(area, 1, bytes);
  if (IsChecking()) NoteAllocationBeside(object, area, block, bytes, line, file);
  return block;
}

// The storage manager keeps a block in its own area, whichever of its forms resizes it.
void* CMEM_private_reall_in_same_pool(void* block, int n, std::size_t size, int line,
                                      const char* file) {
  const int bytes = BytesOf(n, size, line, file);
  ValidateStorage(line, file, "-> Re-allocating %d bytes in same pool for object %p at %s:%d\n",
                  bytes, block);
  void* resized = SM_realloc_in_area(SM_PERSISTENT_AREA, block, bytes);
  if (!IsChecking()) return resized;

  // The answered area is the one the block really lives in, which may be a pool's and not the
  // persistent area named in the call above.
  const int area = NoteResizing(resized, block, bytes, line, file);
  if (g_debug.TracesBlocksOf(area)) {
    kTrace("-> Re-allocated %d bytes for object %p in pool %d at %s:%d\n       pool_name: %s\n",
           bytes, resized, area, file, line, SM_ask_area_name(area));
  }
  return resized;
}

void* CMEM_private_realloc_persistent(void* block, int n, std::size_t size, int line,
                                      const char* file) {
  const int bytes = BytesOf(n, size, line, file);
  ValidateStorage(line, file, "-> Re-Allocating %d bytes for object %p at %s:%d\n", bytes, block);
  void* resized = SM_realloc_persistent(block, bytes);
  if (!IsChecking()) return resized;

  if (g_debug.object || g_debug.persistent) {
    kTrace("->Reallocated %d bytes for object %p in SM persistent storage at %s:%d\n", bytes,
           resized, file, line);
  }
  // The answered area is not needed here; the call is made to bring the tracked persistent blocks
  // up to date with the new address and size.
  NoteResizing(resized, block, bytes, line, file);
  return resized;
}

void CMEM_private_delete_object(void* block, int line, const char* file) {
  // The books come first, since they ask for the area of a block that SM_free is about to end.
  if (IsChecking()) NoteRelease(block, line, file);
  SM_free(block);
}
