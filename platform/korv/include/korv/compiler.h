// What compilers offer in forms of their own, behind one set of names: integer arithmetic that
// reports overflow, hints that fetch memory ahead of its use, and hints on how a function or a loop
// is compiled. Where the compiler has a builtin for it, that is used; elsewhere a form in standard
// C++ gives the same answers, and a hint that the compiler cannot give does nothing.
//
//   std::size_t bytes;
//   if (Zanth::MultiplyOverflows(count, size, bytes)) return nullptr;
//
//   KORV_NOINLINE KORV_COLD void Fail(const char* message);
//   KORV_UNROLL(4)
//   for (int d = 0; d < dims; ++d) ...
#pragma once

#include <concepts>
#include <limits>
#include <type_traits>

#if defined(__has_builtin)
#define KORV_HAS_BUILTIN(name) __has_builtin(name)
#else
#define KORV_HAS_BUILTIN(name) 0
#endif

#if !KORV_HAS_BUILTIN(__builtin_prefetch) && defined(_MSC_VER) && \
    (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

// KORV_ALWAYS_INLINE: inline the function at every call, also where the optimiser would not.
// KORV_NOINLINE: never inline it, to keep its code out of its callers.
// KORV_COLD: it is seldom called, so its code is laid apart and the paths to it are taken as
// unlikely. KORV_UNROLL(n), on the line before a loop: unroll it n times. KORV_LINE_ALIGNED: the
// function starts a line of the instruction cache, so that a short hot function called in a loop
// is fetched alike wherever the linker placed it, and its speed does not move with unrelated code.
#if defined(__GNUC__) || defined(__clang__)
#define KORV_LINE_ALIGNED [[gnu::aligned(64)]]
#define KORV_ALWAYS_INLINE [[gnu::always_inline]]
#define KORV_NOINLINE [[gnu::noinline]]
#define KORV_COLD [[gnu::cold]]
#define KORV_PRAGMA(text) _Pragma(#text)
#define KORV_UNROLL(n) KORV_PRAGMA(GCC unroll n)
#elif defined(_MSC_VER)
#define KORV_LINE_ALIGNED
#define KORV_ALWAYS_INLINE __forceinline
#define KORV_NOINLINE __declspec(noinline)
#define KORV_COLD
#define KORV_UNROLL(n)
#else
#define KORV_LINE_ALIGNED
#define KORV_ALWAYS_INLINE
#define KORV_NOINLINE
#define KORV_COLD
#define KORV_UNROLL(n)
#endif

namespace Zanth {

/// An integer type of the arithmetic below: not bool, whose sums mean nothing.
template <class T>
concept CheckedInteger = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool>;

/// The standard C++ forms, for compilers without the builtins. They are always compiled, so that
/// the tests hold them to the builtins' answers.
namespace Portable {

/// Whether `a + b` lies outside T. When it does not, `sum` is set to it; otherwise `sum` is left.
template <CheckedInteger T>
constexpr bool AddOverflows(T a, T b, T& sum) {
  constexpr T kMax = std::numeric_limits<T>::max();
  constexpr T kMin = std::numeric_limits<T>::min();
  if constexpr (std::is_signed_v<T>) {
    if (b > 0 ? a > kMax - b : a < kMin - b) return true;
  } else if (a > kMax - b) {
    return true;
  }
  sum = static_cast<T>(a + b);
  return false;
}

/// Whether `a * b` lies outside T. When it does not, `product` is set to it; otherwise it is left.
template <CheckedInteger T>
constexpr bool MultiplyOverflows(T a, T b, T& product) {
  constexpr T kMax = std::numeric_limits<T>::max();
  constexpr T kMin = std::numeric_limits<T>::min();
  bool overflows = false;
  if constexpr (std::is_signed_v<T>) {
    // Each test divides a limit by an operand of the sign that keeps the quotient exact enough:
    // the division rounds towards zero, which is the safe side in every case.
    if (a > 0) {
      overflows = b > 0 ? a > kMax / b : b < kMin / a;
    } else if (a < 0) {
      overflows = b > 0 ? a < kMin / b : b < kMax / a;
    }
  } else {
    overflows = a != 0 && b > kMax / a;
  }
  if (!overflows) product = static_cast<T>(a * b);
  return overflows;
}

}  // namespace Portable

#if KORV_HAS_BUILTIN(__builtin_add_overflow) && KORV_HAS_BUILTIN(__builtin_mul_overflow)

/// Whether `a + b` lies outside T. When it does not, `sum` is set to it; otherwise its value is
/// not to be used.
template <CheckedInteger T>
constexpr bool AddOverflows(T a, T b, T& sum) {
  return __builtin_add_overflow(a, b, &sum);
}

/// Whether `a * b` lies outside T. When it does not, `product` is set to it; otherwise its value
/// is not to be used.
template <CheckedInteger T>
constexpr bool MultiplyOverflows(T a, T b, T& product) {
  return __builtin_mul_overflow(a, b, &product);
}

#else
using Portable::AddOverflows;
using Portable::MultiplyOverflows;
#endif

/// Asks for the cache line that holds `address`, to be read soon. A hint only: any address may be
/// given, and nothing is read through it. Always inlined: a call of a function whose only work is a
/// prefetch looks free of effects to the optimiser, which then drops the call and the prefetch.
KORV_ALWAYS_INLINE inline void Prefetch(const void* address) {
#if KORV_HAS_BUILTIN(__builtin_prefetch)
  __builtin_prefetch(address);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  static_cast<void>(address);
#endif
}

/// The same for a cache line that is about to be written.
KORV_ALWAYS_INLINE inline void PrefetchForWrite(const void* address) {
#if KORV_HAS_BUILTIN(__builtin_prefetch)
  __builtin_prefetch(address, 1);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  static_cast<void>(address);
#endif
}

}  // namespace Zanth

#undef KORV_HAS_BUILTIN
