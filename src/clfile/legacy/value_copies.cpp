/*
 * Moves one item per call from cvp1.input_unit to cvp1.output_unit, reversing the bytes of numbers
 * on the way. Character pairs go through unchanged. Callers watch status, where a negative value
 * means failure, and some variants also hand the number back.
 */
#include "korv/machine.h"
#include "korv/numbered_files.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"

namespace {

const int kOne = 1;

// Reads one value, reverses its bytes and writes it; answers the value before and after.
template <class T, class ReadFn, class WriteFn, class ConvertFn>
std::pair<T, T> Copy(ReadFn read, WriteFn write, ConvertFn convert, int* status) {
  T value{};
  read(&cvp1.input_unit, &kOne, &value, status);
  const T as_read = value;
  // After a failed read nothing is written, and both halves of the pair hold the same unconverted
  // value.
  if (*status < 0) return {as_read, value};
  convert(&value, &kOne);
  write(&cvp1.output_unit, &kOne, &value, status);
  return {as_read, value};
}

}  // namespace

void cvp501(int* status) { Copy<std::int16_t>(fm1107, fm1207, MACH_convert_short, status); }

void cvp502(int* status) {
  char chars[2] = {};
  const int two = 2;
  fm1100a(&cvp1.input_unit, &two, chars, status);
  if (*status >= 0) fm1200a(&cvp1.output_unit, &two, chars, status);
}

void cvp503(std::int32_t* value, int* status) {
  *value = Copy<std::int32_t>(fm1101, fm1201, MACH_convert_int, status).second;
}

void cvp504(int* status) { Copy<double>(fm1102, fm1202, MACH_convert_double, status); }

void cvp505(std::int16_t* value, int* status) {
  *value = Copy<std::int16_t>(fm1107, fm1207, MACH_convert_short, status).second;
}

void cvp506(int* status) { Copy<std::int32_t>(fm1101, fm1201, MACH_convert_int, status); }

// Hands back the float as it was read, before the byte reversal, whereas cvp503 and cvp505 return
// the converted value.
void cvp507(float* value, int* status) {
  *value = Copy<float>(fm1106, fm1206, MACH_convert_float, status).first;
}
