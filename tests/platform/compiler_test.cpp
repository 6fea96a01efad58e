/*
 * Checks overflow-detecting addition and multiplication, in the default and the portable form,
 * against known answers. Check runs one form on a pair of operands and turns its flag and output
 * argument into optionals, so that an overflow compares as an empty one. The 8-bit types are tried
 * exhaustively against int arithmetic, while the wider types go through tables of cases at their
 * limits. Both drivers give the same operands to both forms, so a fault in either one fails the
 * test.
 */
#include "korv/compiler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

template <class T>
struct Checked {
  // The two are independent: for kMax and 1 the sum is empty, while the product holds kMax.
  std::optional<T> sum;
  std::optional<T> product;
};

// What each form answers for `a` and `b`: the result, or nothing when it overflows.
template <class T, bool kPortable>
Checked<T> Check(T a, T b) {
  Checked<T> answer;
  T result{};
  // True means overflow, so the result is kept only when the flag is false.
  const bool added =
      kPortable ? Zanth::Portable::AddOverflows(a, b, result) : Zanth::AddOverflows(a, b, result);
  if (!added) answer.sum = result;
  const bool multiplied = kPortable ? Zanth::Portable::MultiplyOverflows(a, b, result)
                                    : Zanth::MultiplyOverflows(a, b, result);
  if (!multiplied) answer.product = result;
  return answer;
}

// Every pair of 8-bit operands, against arithmetic in a type wide enough to hold each result.
template <class T>
void CheckEveryPair() {
  // int holds every exact result: the largest are -128 * -128 = 16384 and 255 * 255 = 65025. The
  // loop counters are int too, since one of type T could never pass kMax to end the loop.
  constexpr int kMin = std::numeric_limits<T>::min();
  constexpr int kMax = std::numeric_limits<T>::max();
  const auto exact = [&](int value) -> std::optional<T> {
    if (value < kMin || value > kMax) return std::nullopt;
    return static_cast<T>(value);
  };
  for (int a = kMin; a <= kMax; ++a) {
    for (int b = kMin; b <= kMax; ++b) {
      const auto ta = static_cast<T>(a);
      const auto tb = static_cast<T>(b);
      for (const Checked<T>& answer : {Check<T, false>(ta, tb), Check<T, true>(ta, tb)}) {
        // A mismatch leaves this helper at once, so a broken form reports one pair instead of
        // thousands.
        ASSERT_EQ(answer.sum, exact(a + b)) << a << " + " << b;
        ASSERT_EQ(answer.product, exact(a * b)) << a << " * " << b;
      }
    }
  }
}

TEST(CheckedArithmetic, EightBitOperandsOverflowExactlyWhereTheResultLeavesTheType) {
  CheckEveryPair<std::int8_t>();
  CheckEveryPair<std::uint8_t>();
}

// Cases at the limits of the wide types, where no wider type checks the answer.
template <class T>
struct Case {
  T a;
  T b;
  // In the tables {} means overflow, whereas 0 is a real result.
  std::optional<T> sum;
  std::optional<T> product;
};

template <class T>
void CheckCases(std::initializer_list<Case<T>> cases) {
  for (const Case<T>& c : cases) {
    for (const Checked<T>& answer : {Check<T, false>(c.a, c.b), Check<T, true>(c.a, c.b)}) {
      EXPECT_EQ(answer.sum, c.sum) << c.a << " + " << c.b;
      EXPECT_EQ(answer.product, c.product) << c.a << " * " << c.b;
    }
  }
}

TEST(CheckedArithmetic, SignedOperandsAtTheLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // 46340 squared is 2147395600 and fits, but 46341 squared is 2147488281 and passes kMax. The
  // range is lopsided: -(1 << 30) * 2 is exactly kMin, while the same operand times -2 is one more
  // than kMax.
  CheckCases<int>({
      {kMax, 0, kMax, 0},
      {kMax, 1, {}, kMax},
      {kMax, -1, kMax - 1, -kMax},
      {kMin, -1, {}, {}},
      {-1, kMin, {}, {}},
      {kMin, 1, kMin + 1, kMin},
      {kMin, 0, kMin, 0},
      {kMin, kMin, {}, {}},
      {kMax, kMax, {}, {}},
      {kMax, kMin, -1, {}},
      {46341, 46341, 92682, {}},
      {46340, 46340, 92680, 2147395600},
      {-46341, 46341, 0, {}},
      {-46340, -46340, -92680, 2147395600},
      {1 << 30, 2, (1 << 30) + 2, {}},
      {-(1 << 30), 2, -(1 << 30) + 2, kMin},
      {-(1 << 30), -2, -(1 << 30) - 2, {}},
  });
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  // The square of 3037000499 is the last that fits in 64 bits.
  CheckCases<std::int64_t>({
      {kMax64, 1, {}, kMax64},
      {kMin64, -1, {}, {}},
      {kMin64 / 2, 2, kMin64 / 2 + 2, kMin64},
      {kMin64 / 2, -2, kMin64 / 2 - 2, {}},
      {3037000499, 3037000499, 6074000998, 9223372030926249001},
      {3037000500, -3037000500, 0, {}},
  });
}

TEST(CheckedArithmetic, UnsignedOperandsAtTheLimits) {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  // kMax is odd, so kMax / 2 * 2 gives kMax - 1, while kMax / 2 + 1 doubled is one past kMax. The
  // shifts by 32 and 63 need a 64-bit std::size_t.
  CheckCases<std::size_t>({
      {kMax, 0, kMax, 0},
      {kMax, 1, {}, kMax},
      {kMax - 1, 1, kMax, kMax - 1},
      {0, kMax, kMax, 0},
      {kMax, kMax, {}, {}},
      {kMax / 2 + 1, 2, kMax / 2 + 3, {}},
      {kMax / 2, 2, kMax / 2 + 2, kMax - 1},
      {std::size_t{1} << 32, std::size_t{1} << 31, (std::size_t{1} << 32) + (std::size_t{1} << 31),
       std::size_t{1} << 63},
      {std::size_t{1} << 32, std::size_t{1} << 32, std::size_t{1} << 33, {}},
  });
}

}  // namespace
