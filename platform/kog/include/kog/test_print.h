// The values that an automatic test records, to compare them with those of an earlier run.
//
//   if (KOG_test_is_printing()) KOG_test_print_param_int(count, "count", 1);
//
// Callers decide whether to print: the print routines always record. A null name is an empty one.
// All of it belongs to the UI thread.
#pragma once

#include <string>
#include <vector>

#include "kog/export.h"

struct TEXT_s;

namespace Zanth::KOG {

struct TestRecord {
  friend bool operator==(const TestRecord&, const TestRecord&) = default;

  std::string kind;  ///< What was printed: "int", "text", "double", "double_array", ...
  std::string name;
  std::string value;  ///< Reals in the shortest form that reads back, separated by blanks.
  int printType = 0;
  std::string tolerance = {};  ///< For reals: how far a later run may differ.
  int toleranceType = 0;
};

/// For the host: hands over what has been printed since the last call, in order.
KOG_API std::vector<TestRecord> TakeTestRecords();

namespace Autotest {
/// How many objects deep the print in progress is. An object's sub-objects are printed only at 1.
extern KOG_API int m_subobjectNesting;
}  // namespace Autotest

}  // namespace Zanth::KOG

/// Whether a test is recording its output. False until the host sets it.
KOG_API bool KOG_test_is_printing();
KOG_API void KOG_test_set_printing(bool printing);

KOG_API void KOG_test_print_param_int(int value, const char* name, int print_type);
KOG_API void KOG_test_print_param_text(const TEXT_s* value, const char* name, int print_type);
KOG_API void KOG_test_print_param_double(double value, const char* name, int print_type,
                                         const char* tolerance, int tolerance_type);
KOG_API void KOG_test_print_param_double_array(const double* values, int count, const char* name,
                                               int print_type, const char* tolerance,
                                               int tolerance_type);
KOG_API void KOG_test_print_param_string(const char* value, const char* name, int print_type);
KOG_API void KOG_test_print_param_logical(bool value, const char* name, int print_type);

/// These two enclose the values that one method of an object answers.
KOG_API void KOG_test_print_method_start(const char* method);
KOG_API void KOG_test_print_method_end(const char* method);

/// Records that the sub-objects of `item`, or the object seen as another class, belong here.
KOG_API void KOG_test_print_subobjects_of_object(void* item, const char* label, int print_type);
KOG_API void KOG_test_print_tag_of_class(unsigned tag, const char* class_name, const char* label,
                                         int print_type);

/// A class's own way to print an object. `item` points to the object's tag.
using KOG_custom_print_fn_t = void (*)(void* item, const char* class_name, int option);
/// Handed back to the function as it was registered.
enum KOG_custom_print_option_t : int {};

/// Replaces the earlier function of that class.
KOG_API void KOG_test_register_custom_print_fn(const char* class_name, KOG_custom_print_fn_t print,
                                               KOG_custom_print_option_t option);
/// Does nothing for a class without such a function.
KOG_API void KOG_test_print_call_custom_print_fn(void* item, const char* label,
                                                 const char* class_name);

struct KOG_type_enum_s;

namespace Zanth::KOG::Autotest {
/// Whether an automatic test prints the values of that journal class's objects. False until the
/// host says otherwise.
KOG_API bool APIPrintEnabled(const char* class_name);
KOG_API void SetAPIPrintEnabled(const char* class_name, bool enabled);
}  // namespace Zanth::KOG::Autotest

/// Prints one object or service of a journal class. `item` points to the object's tag (0 for a
/// service); `label` may be null.
using KOG_test_print_fn_t = void (*)(void* item, const char* label, int option);
/// Replaces the earlier function of that class.
KOG_API void KOG_test_register_print_fn(const char* class_name, KOG_test_print_fn_t print);
/// Runs the class's print function; false when it has none.
KOG_API bool KOG_test_print_object(const char* class_name, void* item, const char* label,
                                   int option);

/// These two enclose the print of a labelled object.
KOG_API void KOG_test_print_tag_start(unsigned tag, const char* label, int option);
KOG_API void KOG_test_print_tag_end();
/// These two enclose the print of a labelled record or service. `level` is the integer that the
/// print function was given.
KOG_API void KOG_test_print_ptr_start(const void* record, const char* class_name, const char* label,
                                      int level);
KOG_API void KOG_test_print_ptr_end();

/// Reads a property of the object that `tag` names and prints it. The getter takes the object and
/// answers 0 when it could read the value; a text that it answers is freed after the print. An
/// object that is gone, or a getter that fails, prints as an error of the getter.
using KOG_int_getter_t = int (*)(void* object, int* value);
using KOG_double_getter_t = int (*)(void* object, double* value);
using KOG_string_getter_t = int (*)(void* object, char** value);
KOG_API void KOG_test_print_int_prop(const char* getter, unsigned tag, KOG_int_getter_t read,
                                     const char* name);
KOG_API void KOG_test_print_double_prop(const char* getter, unsigned tag, KOG_double_getter_t read,
                                        const char* name);
KOG_API void KOG_test_print_string_prop(const char* getter, unsigned tag, KOG_string_getter_t read,
                                        const char* name);

/// An enumeration prints as its last name and its member's, "DeviceType.Window"; a value that
/// names no member prints as an invalid one.
KOG_API void KOG_test_print_param_enum(const KOG_type_enum_s* type, int value, const char* name,
                                       int print_type);
KOG_API void KOG_test_print_param_invalid_enum(const KOG_type_enum_s* type, int value,
                                               const char* name, int print_type);
KOG_API void KOG_test_print_error(const char* method, int code);
