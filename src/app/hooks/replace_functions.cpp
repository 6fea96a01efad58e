#include "qelutils/app/replace_functions.h"

#include <cstring>

#include "hooks/replace_rules.h"
#include "korv/counted_string.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "korv/text.h"

using namespace Zanth::Replace;

namespace {

// The wrappers whose complaint about a long name is worded differently.
constexpr NameLimit kTerseFilename = {
    "Filename returned to function %s\n    longer than permitted maximum of %d characters.\n"
    "    First 50 characters are %.50s"};
constexpr NameLimit kOpenAsFilename = {
    "Filename returned to function %s is\n longer than permitted maximum of %d characters.\n"
    "    First 50 characters are %.50s"};

// The wrappers with two names to return word each complaint as their own.
constexpr NameLimit kDirectory = {
    .complaint =
        "Directory returned to function REPLACE_get_part_leaf is\n    longer than permitted "
        "maximum of %d characters.\n    First 50 characters are  %.50s",
    .ownWrapper = true};
constexpr NameLimit kLeaf = {
    .complaint =
        "Leaf returned to function REPLACE_get_part_leaf is longer than permitted maximum "
        "of %d characters. First 50 characters are %.50s",
    .bytes = CFI_MAX_LEAF_BYTES,
    .chars = CFI_MAX_LEAF_CHARS,
    .ownWrapper = true};
constexpr NameLimit kPartName = {
    .complaint =
        "Part name returned to function REPLACE_assy_select_part_to_add is\n    longer "
        "than permitted maximum of %d characters.\n    First 50 characters are %.50s",
    .ownWrapper = true};
constexpr NameLimit kComponentName = {
    .complaint =
        "Component name returned to function REPLACE_assy_select_part_to_add is\n    "
        "longer than permitted maximum of %d characters.\n    First 50 characters are "
        "%.50s",
    .ownWrapper = true};

/// In these modes of the set-spec routine the second text is an input too.
bool TakesSecondText(unsigned mode) { return mode == 16 || mode == 18; }

}  // namespace

REPLACE_return_code_t REPLACE_new_part_file_dialog(char* prompt, char* default_name, char** file,
                                                   int* units) {
  const Outcome outcome =
      Call(REPLACE_FUNC_NEW_PART_FILE_DIALOG, prompt, default_name, file, units);
  if (outcome.IsTooLong(file)) {
    Zanth::System::KORV_printf(" *file_name = %s, strlen() = %d\n", *file, std::strlen(*file));
  }
  return outcome.Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_open_part_file_dialog(char* prompt, char** file, int* options) {
  return Call(REPLACE_FUNC_OPEN_PART_FILE_DIALOG, prompt, file, options).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_saveas_part_file_dialog(char** file) {
  return Call(REPLACE_FUNC_SAVEAS_PART_FILE_DIALOG, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_select_part_file_dialog(char* prompt, char* default_name,
                                                      char** file) {
  return Call(REPLACE_FUNC_SELECT_PART_FILE_DIALOG, prompt, default_name, file)
      .Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_select_part_file_dialog(char* prompt, char* default_name,
                                                      std::vector<Zanth::UString>* files,
                                                      bool multiple) {
  const Outcome outcome =
      Call(REPLACE_FUNC_MULTI_SELECT_PART_FILE_DIALOG, prompt, default_name, files, multiple);
  if (files != nullptr) {
    for (const Zanth::UString& file : *files) {
      const char* const name = file.c_str();
      outcome.Measure(&name, __func__);
    }
  }
  return outcome;
}

REPLACE_return_code_t REPLACE_get_part_file(bool for_writing, const char* name, char** file) {
  return Call(REPLACE_FUNC_GET_PART_FILE, for_writing, name, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_release_part_file(bool for_writing, bool changed, const char* file) {
  return Call(REPLACE_FUNC_RELEASE_PART_FILE, for_writing, changed, file);
}

REPLACE_return_code_t REPLACE_initialise() { return Call(REPLACE_FUNC_INITIALISE); }

REPLACE_return_code_t REPLACE_terminate_confirm(bool* confirmed) {
  return Call(REPLACE_FUNC_TERMINATE_CONFIRM, confirmed);
}

REPLACE_return_code_t REPLACE_terminate() { return Call(REPLACE_FUNC_TERMINATE); }

REPLACE_return_code_t REPLACE_strip_part_suffix(const char* name, char** result) {
  return Call(REPLACE_FUNC_STRIP_PART_SUFFIX, name, result).Measure(result, __func__);
}

REPLACE_return_code_t REPLACE_get_part_leaf(const char* name, char** directory, char** leaf) {
  return Call(REPLACE_FUNC_GET_PART_LEAF, name, directory, leaf)
      .Measure(directory, __func__, kDirectory)
      .Measure(leaf, __func__, kLeaf);
}

REPLACE_return_code_t REPLACE_get_full_partname(const char* name, char** full) {
  return Call(REPLACE_FUNC_GET_FULL_PARTNAME, name, full).Measure(full, __func__);
}

REPLACE_return_code_t REPLACE_check_file_existence(const char* name, int* status) {
  return Call(REPLACE_FUNC_CHECK_FILE_EXISTENCE, name, status);
}

REPLACE_return_code_t REPLACE_check_file_access(char* name, int access, int* status) {
  return Call(REPLACE_FUNC_CHECK_FILE_ACCESS, name, access, status);
}

REPLACE_return_code_t REPLACE_get_qel_switches(int name_length, const char* name, int value_length,
                                               const char* value) {
  return Call(REPLACE_FUNC_GET_QEL_SWITCHES, name_length, name, value_length, value);
}

REPLACE_return_code_t REPLACE_import_part_file_dialog(char** file) {
  return Call(REPLACE_FUNC_IMPORT_PART_FILE_DIALOG, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_import_part_complete() {
  return Call(REPLACE_FUNC_IMPORT_PART_COMPLETE);
}

REPLACE_return_code_t REPLACE_apply_search_rules(char* name, char** file) {
  return Call(REPLACE_FUNC_APPLY_SEARCH_RULES, name, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_where_used_dialog() { return Call(REPLACE_FUNC_WHERE_USED_DIALOG); }

REPLACE_return_code_t REPLACE_ok_as_component(const char* assembly, const char* component) {
  return Call(REPLACE_FUNC_OK_AS_COMPONENT, assembly, component);
}

REPLACE_return_code_t REPLACE_expand_filespec(const char* name, int type, char** file) {
  return Call(REPLACE_FUNC_EXPAND_FILESPEC, name, type, file)
      .Measure(file, __func__, kTerseFilename);
}

REPLACE_return_code_t REPLACE_saved_file_reference(const char* name, char** file) {
  return Call(REPLACE_FUNC_SAVED_FILE_REFERENCE, name, file)
      .Measure(file, __func__, kTerseFilename);
}

REPLACE_return_code_t REPLACE_create_comp_dialog(char* prompt, char* default_name, char** file,
                                                 int* units) {
  return Call(REPLACE_FUNC_CREATE_COMP_DIALOG, prompt, default_name, file, units)
      .Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_del_column_from_report(const char* report, const char* column) {
  return Call(REPLACE_FUNC_DEL_COLUMN_FROM_REPORT, report, column);
}

REPLACE_return_code_t REPLACE_save_all_parts() { return Call(REPLACE_FUNC_SAVE_ALL_PARTS); }

REPLACE_return_code_t REPLACE_assy_select_part_to_add(char** part, char** component,
                                                      char** reference_set) {
  return Call(REPLACE_FUNC_ASSY_SELECT_PART_TO_ADD, part, component, reference_set)
      .Measure(part, __func__, kPartName)
      .Measure(component, __func__, kComponentName);
}

REPLACE_return_code_t REPLACE_new_component_dialog(char* prompt, char* default_name, char** file) {
  return Call(REPLACE_FUNC_NEW_COMPONENT_DIALOG, prompt, default_name, file)
      .Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_part_create_new_part(char* name, int units, double* origin,
                                                   unsigned* part) {
  return Call(REPLACE_FUNC_PART_CREATE_NEW_PART, name, units, origin, part);
}

REPLACE_return_code_t REPLACE_export_udf_name(char** file) {
  return Call(REPLACE_FUNC_EXPORT_UDF_NAME, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_get_udf_file(bool for_writing, const char* name, char** file) {
  return Call(REPLACE_FUNC_GET_UDF_FILE, for_writing, name, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_release_udf_file(bool for_writing, bool changed, char* file) {
  return Call(REPLACE_FUNC_RELEASE_UDF_FILE, for_writing, changed, file);
}

REPLACE_return_code_t REPLACE_import_udf_file_dialog(char** file) {
  return Call(REPLACE_FUNC_IMPORT_UDF_FILE_DIALOG, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_open_patfile_dialog(char* prompt, char** pattern, char** file) {
  return Call(REPLACE_FUNC_OPEN_PATFILE_DIALOG, prompt, pattern, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_get_patt_full_file(const char* name, char** file) {
  return Call(REPLACE_FUNC_GET_PATT_FULL_FILE, name, file).Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_patt_part_for_display(const char* name, char** text) {
  return Call(REPLACE_FUNC_PATT_PART_FOR_DISPLAY, name, text);
}

REPLACE_return_code_t REPLACE_tag_of_disp_name(const char* name, unsigned* tag) {
  return Call(REPLACE_FUNC_TAG_OF_DISP_NAME, name, tag);
}

REPLACE_return_code_t REPLACE_get_last_modif_date(char* name, int* date) {
  return Call(REPLACE_FUNC_GET_LAST_MODIF_DATE, name, date);
}

REPLACE_return_code_t REPLACE_ask_master_model(unsigned part, unsigned* master) {
  return Call(REPLACE_FUNC_ASK_MASTER_MODEL, part, master);
}

REPLACE_return_code_t REPLACE_part_file_dialog(REPLACE_dialog_reason_e reason, char* prompt,
                                               char* default_name, char** file, int* options,
                                               void** data) {
  return Call(REPLACE_FUNC_PART_FILE_DIALOG, reason, prompt, default_name, file, options, data)
      .Measure(file, __func__);
}

REPLACE_return_code_t REPLACE_open_as_dialog(char* prompt, char* default_name, char** file) {
  return Call(REPLACE_FUNC_OPEN_AS_DIALOG, prompt, default_name, file)
      .Measure(file, __func__, kOpenAsFilename);
}

int REPLACE_ud_set_spec(const char* spec, unsigned value, unsigned mode, char** out,
                        char** second) {
  if (out == nullptr) return REPLACE_ERROR_NO_OUTPUT;
  char* name = nullptr;
  char* other = second != nullptr && TakesSecondText(mode) ? SM_string_copy(*second) : nullptr;
  const Zanth::ScopeExit release([&] {
    SM_free(name);
    SM_free(other);
  });
  int status = 0;
  const REPLACE_return_code_t code =
      Call(REPLACE_FUNC_UD_SET_SPEC, spec, value, mode, &name, &other, &status)
          .Measure(&name, __func__);
  if (code != REPLACE_REPLACED) {
    return CFI_native_udsetspec(code == REPLACE_ACCEPTED ? name : spec, value, mode, out, second);
  }
  *out = SM_string_copy_persistent(name);
  if (second != nullptr) *second = SM_string_copy_persistent(other);
  return status;
}

int replace_ftn_pattern_for_display(const C_MSG_PTR* in, const int* size, C_MSG_PTR* out) {
  char* result = nullptr;
  const REPLACE_return_code_t code =
      REPLACE_patt_part_for_display(Zanth::UString(in->view()).c_str(), &result);
  if (code != REPLACE_REPLACED) return code;
  out->length = 0;
  if (*size >= 1)
    out->length = static_cast<std::int32_t>(std::strlen(STR_copy(result, *size, out->chars())));
  SM_free(result);
  return code;
}
