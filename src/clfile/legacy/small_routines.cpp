/*
 * Small helpers that get and set shared blocks, find bits and turn file data into numbers. Both
 * listers of binary words and vocabulary searches rely on the decoding rules here.
 */
#include <algorithm>
#include <cmath>

#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"

void m153(int* a, int* b, int* c) {
  *a = clsave.generation_mode;
  *b = clsave.pass_through;
  *c = clsave.accept_bcl_header;
}

void m154(const int* a, const int* b, const int* c) { clsave = {*a, *b, *c}; }

// Finds the lowest set bit from first to last: word 12 with range 0 to 15 gives 2. No set bit
// gives -1, a bad range -2.
void m090(const int* word, const int* first, const int* last, int* bit) {
  constexpr int kHighestBit = 15;
  if (*first < 0 || *last > kHighestBit || *first > *last) {
    *bit = -2;
    return;
  }
  for (int i = *first; i <= *last; ++i) {
    if ((*word >> i) & 1) {
      *bit = i;
      return;
    }
  }
  *bit = -1;
}

void decode_bcl_values(const int* /*ignored*/, const int* kind, const int* scale,
                       const std::int32_t* words, double* values) {
  constexpr int kAxisFractionBits = 30;  // the axis is kept in fixed point
  // A scale of 0 counts as 1, which avoids a division by zero. With scale 10000 the word 25400
  // becomes 2.54.
  const double divisor = *scale == 0 ? 1.0 : static_cast<double>(*scale);
  const int lengths = *kind == kBclOneValue ? 1 : 3;
  for (int i = 0; i < lengths; ++i) values[i] = words[i] / divisor;
  if (*kind != kBclLengthsWithAxis) return;
  for (int i = 3; i < 6; ++i)
    values[i] = std::ldexp(static_cast<double>(words[i]), -kAxisFractionBits);
}

void decode_integer_field(const int* length, const char* text, int* status, int* value) {
  long long number = 0;
  bool negative = false;
  bool signed_field = false;
  *status = kFieldRead;
  for (int i = 0; i < *length; ++i) {
    const char c = text[i];
    // Blanks are skipped anywhere, so "1 2" reads as 12 and an all-blank field as 0 with
    // kFieldRead.
    if (c == ' ') continue;
    if (c == '+' || c == '-') {
      if (signed_field) {
        *status = kFieldInvalid;
        break;
      }
      // One sign is accepted at any place, even after the digits: "12-" gives -12 with
      // kFieldSigned.
      signed_field = true;
      negative = c == '-';
      continue;
    }
    if (c < '0' || c > '9') {
      *status = kFieldInvalid;
      break;
    }
    // Beyond the range of int the number stops growing.
    if (number < 1'000'000'000'0LL) number = number * 10 + (c - '0');
  }
  if (signed_field && *status == kFieldRead) *status = kFieldSigned;
  const long long signed_number = negative ? -number : number;
  *value = static_cast<int>(std::clamp<long long>(signed_number, INT32_MIN, INT32_MAX));
}

void mpg0004(const int* setting) {
  pt2ptt = Pt2pttBlock{};
  pt2ptt.setting = *setting;
}

void pe0026(const double* factor) {
  for (double& length : pt2ptp.lengths) length *= *factor;
  for (int& length : pt2ptp.length_integers) {
    // Truncation is towards zero, so 7 times 0.5 becomes 3 and repeated scaling can lose more each
    // time.
    length = static_cast<int>(std::trunc(length * *factor));
  }
}
