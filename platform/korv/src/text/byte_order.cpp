#include <algorithm>

#include "korv/machine.h"

namespace {

template <class T>
void Reverse(T* values, const int* n) {
  for (int i = 0; i < *n; ++i) {
    auto* bytes = reinterpret_cast<unsigned char*>(values + i);
    std::reverse(bytes, bytes + sizeof(T));
  }
}

}  // namespace

void MACH_convert_short(std::int16_t* values, const int* n) { Reverse(values, n); }
void MACH_convert_int(std::int32_t* values, const int* n) { Reverse(values, n); }
void MACH_convert_float(float* values, const int* n) { Reverse(values, n); }
void MACH_convert_double(double* values, const int* n) { Reverse(values, n); }
