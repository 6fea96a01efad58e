#include "text/byte_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "korv/compiler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zanth::Text {

#if defined(__SSE2__)

namespace {

constexpr std::uintptr_t kBlock = sizeof(__m128i);

/// The bits of the 16 bytes of `block` that equal `byte`.
unsigned Equal(__m128i block, __m128i byte) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, byte)));
}

/// The first of `places`, bit i for `block_start + i`, at which `wanted` stands; null for none.
KORV_NOINLINE const char* Confirm(const char* block_start, unsigned places, const char* wanted,
                                  std::size_t length) {
  for (; places != 0; places &= places - 1) {
    const char* const place = block_start + std::countr_zero(places);
    // This comparison stops at the subject's terminator, which no byte of `wanted` equals.
    if (std::strncmp(place + 2, wanted + 2, length - 2) == 0) return place;
  }
  return nullptr;
}

}  // namespace

// Where the first byte is rare, the C library's search for it, which reads wider blocks, decides
// soonest; from the first place where it stands, the subject is read in aligned blocks of 16
// bytes, each of which holds the terminator or lies wholly before it, so that it never reaches
// into a page that the subject does not touch. The bytes of the last block beyond the terminator
// are read but never used, which the address and thread checkers cannot tell, so they are told to
// leave this function alone.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address", "thread")))
#endif
const char*
FindBytes(const char* subject, const char* wanted) {
  if (wanted[0] == '\0') return subject;
  subject = std::strchr(subject, wanted[0]);
  if (subject == nullptr || wanted[1] == '\0') return subject;
  const std::size_t length = std::strlen(wanted);
  const __m128i zero = _mm_setzero_si128();
  const __m128i first = _mm_set1_epi8(wanted[0]), second = _mm_set1_epi8(wanted[1]);

  const auto address = reinterpret_cast<std::uintptr_t>(subject);
  const char* block_start = subject - (address % kBlock);
  // Places before the subject's start are no places.
  unsigned wanted_places = ~0U << (address % kBlock);
  for (;; block_start += kBlock, wanted_places = ~0U) {
    const __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(block_start));
    const unsigned ends = Equal(block, zero) & wanted_places;
    // A place takes its first two bytes from the block, but the one at the block's last byte
    // takes its second from the next block, which is the subject's when this one has no end.
    const unsigned firsts = Equal(block, first) & wanted_places;
    unsigned places = firsts & (Equal(block, second) >> 1);
    if (ends != 0) {
      // Only places before the terminator, whose bytes are the subject's.
      return Confirm(block_start, places & ((ends & -ends) - 1), wanted, length);
    }
    if ((firsts >> (kBlock - 1)) != 0 && block_start[kBlock] == wanted[1]) {
      places |= 1U << (kBlock - 1);
    }
    if (places != 0) {
      if (const char* found = Confirm(block_start, places, wanted, length)) return found;
    }
  }
}

#else

const char* FindBytes(const char* subject, const char* wanted) {
  return std::strstr(subject, wanted);
}

#endif

}  // namespace Zanth::Text
