#include "kog/test_print.h"

#include <charconv>
#include <map>
#include <utility>

#include "kog/classes.h"
#include "korv/om/object.h"
#include "korv/storage.h"
#include "korv/text.h"

namespace {

using Zanth::KOG::TestRecord;

bool g_printing = false;

std::vector<TestRecord>& Records() {
  static auto& records = *new std::vector<TestRecord>;
  return records;
}

struct CustomPrint {
  KOG_custom_print_fn_t print;
  KOG_custom_print_option_t option;
};

std::map<std::string, CustomPrint>& CustomPrints() {
  static auto& prints = *new std::map<std::string, CustomPrint>;
  return prints;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

void Record(const char* kind, const char* name, std::string value, int print_type,
            const char* tolerance = nullptr, int tolerance_type = 0) {
  Records().push_back(
      {kind, OrEmpty(name), std::move(value), print_type, OrEmpty(tolerance), tolerance_type});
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

int Zanth::KOG::Autotest::m_subobjectNesting = 0;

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

void KOG_test_print_param_string(const char* value, const char* name, int print_type) {
  Record("string", name, OrEmpty(value), print_type);
}

void KOG_test_print_param_logical(bool value, const char* name, int print_type) {
  Record("logical", name, value ? "true" : "false", print_type);
}

void KOG_test_print_method_start(const char* method) { Record("method_start", method, {}, 0); }

void KOG_test_print_method_end(const char* method) { Record("method_end", method, {}, 0); }

void KOG_test_print_subobjects_of_object(void*, const char* label, int print_type) {
  Record("subobjects", label, {}, print_type);
}

// The tag itself is left out, since it differs from run to run.
void KOG_test_print_tag_of_class(unsigned, const char* class_name, const char* label,
                                 int print_type) {
  Record("tag_of_class", label, OrEmpty(class_name), print_type);
}

void KOG_test_register_custom_print_fn(const char* class_name, KOG_custom_print_fn_t print,
                                       KOG_custom_print_option_t option) {
  CustomPrints()[OrEmpty(class_name)] = {print, option};
}

void KOG_test_print_call_custom_print_fn(void* item, const char*, const char* class_name) {
  const auto found = CustomPrints().find(OrEmpty(class_name));
  if (found != CustomPrints().end() && found->second.print != nullptr) {
    found->second.print(item, class_name, found->second.option);
  }
}

namespace {

std::map<std::string, KOG_test_print_fn_t>& PrintFns() {
  static auto& prints = *new std::map<std::string, KOG_test_print_fn_t>;
  return prints;
}

std::map<std::string, bool>& ApiPrints() {
  static auto& enabled = *new std::map<std::string, bool>;
  return enabled;
}

void* ObjectOfTag(unsigned tag) { return Zanth::OM::TagToTypedPointer(tag); }

template <class Value, class Getter, class Print>
void PrintProperty(const char* getter, unsigned tag, Getter read, const char* name, Print print) {
  Value value{};
  void* object = ObjectOfTag(tag);
  const int code = object == nullptr ? Zanth::OM::kErrorDeadObject : read(object, &value);
  if (code != 0) return KOG_test_print_error(getter, code);
  print(value, name);
}

}  // namespace

bool Zanth::KOG::Autotest::APIPrintEnabled(const char* class_name) {
  const auto found = ApiPrints().find(OrEmpty(class_name));
  return found != ApiPrints().end() && found->second;
}

void Zanth::KOG::Autotest::SetAPIPrintEnabled(const char* class_name, bool enabled) {
  ApiPrints()[OrEmpty(class_name)] = enabled;
}

void KOG_test_register_print_fn(const char* class_name, KOG_test_print_fn_t print) {
  PrintFns()[OrEmpty(class_name)] = print;
}

bool KOG_test_print_object(const char* class_name, void* item, const char* label, int option) {
  const auto found = PrintFns().find(OrEmpty(class_name));
  if (found == PrintFns().end() || found->second == nullptr) return false;
  found->second(item, label, option);
  return true;
}

void KOG_test_print_tag_start(unsigned, const char* label, int option) {
  Record("tag_start", label, {}, option);
}

void KOG_test_print_tag_end() { Record("tag_end", nullptr, {}, 0); }

// The record's address is left out, since it differs from run to run.
void KOG_test_print_ptr_start(const void*, const char* class_name, const char* label, int level) {
  Record("ptr_start", label, OrEmpty(class_name), level);
}

void KOG_test_print_ptr_end() { Record("ptr_end", nullptr, {}, 0); }

void KOG_test_print_int_prop(const char* getter, unsigned tag, KOG_int_getter_t read,
                             const char* name) {
  PrintProperty<int>(getter, tag, read, name, [](int value, const char* print) {
    KOG_test_print_param_int(value, print, 0);
  });
}

void KOG_test_print_double_prop(const char* getter, unsigned tag, KOG_double_getter_t read,
                                const char* name) {
  PrintProperty<double>(getter, tag, read, name, [](double value, const char* print) {
    KOG_test_print_param_double(value, print, 0, nullptr, 0);
  });
}

void KOG_test_print_string_prop(const char* getter, unsigned tag, KOG_string_getter_t read,
                                const char* name) {
  PrintProperty<char*>(getter, tag, read, name, [](char* value, const char* print) {
    KOG_test_print_param_string(value, print, 0);
    SM_free(value);
  });
}

void KOG_test_print_param_enum(const KOG_type_enum_s* type, int value, const char* name,
                               int print_type) {
  if (type != nullptr) {
    for (const auto& [member, number] : type->members) {
      if (number == value) {
        // The enumeration's own last name qualifies the member: "DeviceType.Window".
        const std::string& whole = type->name;
        return Record("enum", name, whole.substr(whole.rfind('.') + 1) + "." + member, print_type);
      }
    }
  }
  KOG_test_print_param_invalid_enum(type, value, name, print_type);
}

void KOG_test_print_param_invalid_enum(const KOG_type_enum_s*, int value, const char* name,
                                       int print_type) {
  Record("invalid_enum", name, std::to_string(value), print_type);
}

void KOG_test_print_error(const char* method, int code) {
  Record("error", method, std::to_string(code), 0);
}
