// What the storage manager tells AddressSanitizer. In other builds this compiles to nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KORV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KORV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace Zanth::Storage {

#ifdef KORV_ADDRESS_SANITIZER

/// Every block gets memory of its own, and with it red zones, a quarantine and stack traces.
inline constexpr bool kKeepEveryBlockApart = true;

/// Forbids access to all but the first `size` of `capacity` bytes.
inline void LimitAccess(std::byte* block, std::size_t size, std::size_t capacity) {
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  ASAN_POISON_MEMORY_REGION(block + size, capacity - size);
}

#else

inline constexpr bool kKeepEveryBlockApart = false;

inline void LimitAccess(std::byte*, std::size_t, std::size_t) {}

#endif

}  // namespace Zanth::Storage
