#include "kog/test_print.h"

#include <charconv>
#include <utility>

#include "korv/text.h"

namespace {

using Zanth::KOG::TestRecord;

bool g_printing = false;

std::vector<TestRecord>& Records() {
  static auto& records = *new std::vector<TestRecord>;
  return records;
}

void Record(const char* kind, const char* name, std::string value, int print_type,
            const char* tolerance = nullptr, int tolerance_type = 0) {
  Records().push_back({kind, name != nullptr ? name : "", std::move(value), print_type,
                       tolerance != nullptr ? tolerance : "", tolerance_type});
}

std::string RealsText(const double* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char digits[32];
    if (i > 0) text += ' ';
    text.append(digits, std::to_chars(digits, std::end(digits), values[i]).ptr);
  }
  return text;
}

}  // namespace

std::vector<TestRecord> Zanth::KOG::TakeTestRecords() { return std::exchange(Records(), {}); }

bool KOG_test_is_printing() { return g_printing; }

void KOG_test_set_printing(bool printing) { g_printing = printing; }

void KOG_test_print_param_int(int value, const char* name, int print_type) {
  Record("int", name, std::to_string(value), print_type);
}

void KOG_test_print_param_text(const TEXT_s* value, const char* name, int print_type) {
  Record("text", name, TEXT_ask_chars(value), print_type);
}

void KOG_test_print_param_double(double value, const char* name, int print_type,
                                 const char* tolerance, int tolerance_type) {
  Record("double", name, RealsText(&value, 1), print_type, tolerance, tolerance_type);
}

void KOG_test_print_param_double_array(const double* values, int count, const char* name,
                                       int print_type, const char* tolerance, int tolerance_type) {
  Record("double_array", name, RealsText(values, count), print_type, tolerance, tolerance_type);
}
