// The storage manager: blocks of memory in numbered areas. Freeing an area frees all its blocks.
//
//   const int area = SM_create_area("scratch", 64 * 1024);
//   void* block = SM_alloc_in_area(area, 100);
//   SM_free_area(area);  // block is gone too
//
// Allocation never answers null: it raises. A size of 0 gives a block, and blocks are aligned to
// 16 bytes. The two standing areas, the table of areas and every area switched to multi-threading
// may be used from any thread. All of it works during static construction and destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korv/export.h"
#include "korv/format.h"

inline constexpr int SM_TRANSIENT_AREA = 0;   ///< Holds what SM_alloc gives; never swept.
inline constexpr int SM_PERSISTENT_AREA = 1;  ///< Holds what lives for the run.
inline constexpr int SM_FIRST_NAMED_AREA = 2;
inline constexpr int SM_NO_AREA = -1;             ///< The area of a pointer into no live block.
inline constexpr int SM_AREA_ITERATION_END = -2;  ///< Starts and ends SM_next_area.

inline constexpr int SM_ERROR_BAD_POINTER = 910;
inline constexpr int SM_ERROR_BAD_AREA = 911;
inline constexpr int SM_ERROR_CORRUPTED = 912;

/// A new named area. Names may repeat, numbers are never reused, and the size is a hint.
KORV_API int SM_create_area(const char* name, std::size_t size_hint);
/// Lets several threads use the area at once. Call it before a second thread does.
KORV_API void SM_enable_multithreading(int area);
/// Frees a named area with all its blocks. No destructor runs.
KORV_API void SM_free_area(int area);
/// The area's name, valid while the area lives; null when there is no such area (any more).
KORV_API const char* SM_ask_area_name(int area);
/// The live area after `area`, in ascending order.
KORV_API int SM_next_area(int area);

/// A block that is not cleared (alloc) or is zero-filled (calloc).
KORV_API void* SM_alloc(std::size_t size);
KORV_API void* SM_calloc(std::size_t count, std::size_t size);
KORV_API void* SM_alloc_persistent(std::size_t size);
KORV_API void* SM_calloc_persistent(std::size_t count, std::size_t size);
KORV_API KORV_CALLED_DIRECTLY void* SM_alloc_in_area(int area, std::size_t size);
KORV_API KORV_CALLED_DIRECTLY void* SM_calloc_in_area(int area, std::size_t count,
                                                      std::size_t size);

/// Resizes a block within its own area; it may move, and new bytes are not cleared. A null block
/// gives a new one in the area that the function names. Repeated small growth is amortised.
KORV_API void* SM_realloc(void* block, std::size_t size);
KORV_API void* SM_realloc_persistent(void* block, std::size_t size);
KORV_API void* SM_realloc_in_area(int area, void* block, std::size_t size);

/// Frees a block of any area. Null is ignored.
KORV_API void SM_free(const void* block);
/// Frees the first `count` texts of an array and then the array. A null array is ignored.
KORV_API void SM_free_texts(int count, char* const* texts);

/// A terminated copy that the caller frees with SM_free. Null gives null.
KORV_API char* SM_string_copy(const char* text);
KORV_API char* SM_string_copy(std::string_view text);
KORV_API char* SM_string_copy_persistent(const char* text);
KORV_API char* SM_string_copy_persistent(std::string_view text);

/// Formats into a new transient block.
template <class... Args>
char* SM_sprintf(const char* format, const Args&... args) {
  return SM_string_copy(Zanth::Format(format, args...));
}

/// The area of the live block that `pointer` points at or into, else SM_NO_AREA. Any pointer at
/// all may be asked about; one that is not the manager's is never read.
KORV_API int SM_ask_area(const void* pointer);
/// Returns when `pointer` points at or into a live block; else raises SM_ERROR_BAD_POINTER.
KORV_API void SM_validate(const void* pointer);
/// Checks the bookkeeping of every area; raises SM_ERROR_CORRUPTED when it is damaged.
KORV_API void SM_validate_all();

struct SM_usage_s {
  std::uint64_t bytes_in_use;
  std::uint64_t max_bytes_in_use;
  std::uint64_t bytes_with_overhead;
  std::uint64_t bytes_from_system;
  std::uint64_t max_bytes_from_system;
  std::uint64_t allocs;
  std::uint64_t frees;
};

/// The transient area counts in the first set, every other area in the second.
struct SM_statistics_s {
  SM_usage_s transient;
  SM_usage_s persistent;
};

/// The figures of an area; all zero when it does not exist.
KORV_API void SM_ask_area_statistics(int area, SM_statistics_s* statistics);
/// How many blocks the area holds now. A leak checker cannot tell: to it they are all reachable.
KORV_API std::size_t SM_ask_live_blocks(int area);
