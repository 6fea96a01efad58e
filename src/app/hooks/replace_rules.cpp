#include "hooks/replace_rules.h"

#include <algorithm>

#include "korv/collapse.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "replace_functions";

namespace Zanth::Replace {
namespace {

constexpr CodeSet kAnswered = SetOf(REPLACE_ANSWERED);
constexpr CodeSet kAccepted = SetOf(REPLACE_ACCEPTED);
constexpr CodeSet kReplaced = SetOf(REPLACE_REPLACED);
constexpr CodeSet kDeclined = SetOf(REPLACE_NOT_REPLACED);
constexpr CodeSet kAnyCode = kAnswered | kAccepted | kReplaced | kDeclined;

constexpr Rule kRules[] = {
    {REPLACE_FUNC_NEW_PART_FILE_DIALOG, "new_part_file_dialog", "REPLACE_func_new", kAnyCode,
     kAnswered | kAccepted | kReplaced},
    {REPLACE_FUNC_OPEN_PART_FILE_DIALOG, "open_part_file_dialog", "REPLACE_func_open", kAnyCode,
     kAccepted | kReplaced},
    {REPLACE_FUNC_SAVEAS_PART_FILE_DIALOG, "saveas_part_file_dialog", "REPLACE_func_saveas",
     kAnyCode, kAccepted | kReplaced},
    {REPLACE_FUNC_SELECT_PART_FILE_DIALOG, "select_part_file_dialog", "REPLACE_func_select",
     kAnyCode, kAccepted | kReplaced},
    {REPLACE_FUNC_MULTI_SELECT_PART_FILE_DIALOG, nullptr, "REPLACE_func_multi_select", kAnyCode,
     kAccepted | kReplaced},
    {REPLACE_FUNC_GET_PART_FILE, "get_part_file", "REPLACE_func_get_part_file",
     kAnswered | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_RELEASE_PART_FILE, "release_part_file", "REPLACE_func_release_part_file",
     kDeclined},
    {REPLACE_FUNC_INITIALISE, "initialise", "REPLACE_func_initialise", kDeclined},
    {REPLACE_FUNC_TERMINATE_CONFIRM, "terminate_confirm", "REPLACE_func_terminate_confirm",
     kAnswered | kReplaced | kDeclined},
    {REPLACE_FUNC_TERMINATE, "terminate", "REPLACE_func_terminate", kDeclined},
    {REPLACE_FUNC_STRIP_PART_SUFFIX, "strip_part_suffix", "REPLACE_func_strip_suffix",
     kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_GET_PART_LEAF, "get_part_leaf", "REPLACE_func_get_leaf", kReplaced | kDeclined,
     kReplaced},
    {REPLACE_FUNC_GET_FULL_PARTNAME, "get_full_partname", "REPLACE_func_get_full_name",
     kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_CHECK_FILE_EXISTENCE, "check_file_existence", "REPLACE_func_check_file_exist",
     kAnswered | kReplaced | kDeclined},
    {REPLACE_FUNC_CHECK_FILE_ACCESS, "check_file_access", "REPLACE_func_check_file_access",
     kReplaced | kDeclined},
    {REPLACE_FUNC_GET_QEL_SWITCHES, "get_qel_switches", "REPLACE_func_get_qel_switches",
     kAnswered | kDeclined},
    {REPLACE_FUNC_IMPORT_PART_FILE_DIALOG, "import_part_file_dialog", "REPLACE_func_import_part",
     kAnyCode, kAccepted | kReplaced},
    {REPLACE_FUNC_IMPORT_PART_COMPLETE, "import_part_complete", "REPLACE_func_import_complete",
     kDeclined},
    {REPLACE_FUNC_APPLY_SEARCH_RULES, "apply_search_rules", "REPLACE_func_apply_search_rules",
     kAnswered | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_WHERE_USED_DIALOG, "where_used_dialog", "REPLACE_where_used_dialog",
     kAnswered | kReplaced | kDeclined},
    {REPLACE_FUNC_OK_AS_COMPONENT, "ok_as_component", "REPLACE_ok_as_component",
     kAnswered | kDeclined},
    {REPLACE_FUNC_RESERVED_22},
    {REPLACE_FUNC_EXPAND_FILESPEC, "expand_filespec", "REPLACE_expand_filespec",
     kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_SAVED_FILE_REFERENCE, "saved_file_reference", "REPLACE_saved_file_reference",
     kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_CREATE_COMP_DIALOG, "create_comp_dialog", "REPLACE_func_create_comp_dialog",
     kAnyCode, kAccepted | kReplaced},
    {REPLACE_FUNC_DEL_COLUMN_FROM_REPORT, "del_column_from_report",
     "REPLACE_del_column_from_report", kReplaced | kDeclined},
    {REPLACE_FUNC_SAVE_ALL_PARTS, "save_all_parts", "REPLACE_save_all_parts",
     kAnswered | kReplaced | kDeclined},
    {REPLACE_FUNC_ASSY_SELECT_PART_TO_ADD, "assy_select_part_to_add",
     "REPLACE_assy_select_part_to_add", kAnswered | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_NEW_COMPONENT_DIALOG, "new_component_dialog", "REPLACE_new_component_dialog",
     kAnswered | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_PART_CREATE_NEW_PART, "part_create_new_part", "REPLACE_part_create_new_part",
     kReplaced | kDeclined},
    {REPLACE_FUNC_UD_SET_SPEC, "ud_set_spec", "REPLACE_ud_set_spec",
     kAccepted | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_EXPORT_UDF_NAME, "export_udf_name", "REPLACE_func_export_udf_name",
     kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_GET_UDF_FILE, "get_udf_file", "REPLACE_func_get_udf_file",
     kAnswered | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_RELEASE_UDF_FILE, "release_udf_file", "REPLACE_func_release_udf_file", kDeclined},
    {REPLACE_FUNC_IMPORT_UDF_FILE_DIALOG, "import_udf_file_dialog", "REPLACE_func_import_udf",
     kAnyCode, kAccepted | kReplaced},
    {REPLACE_FUNC_OPEN_PATFILE_DIALOG, "open_patfile_dialog", "REPLACE_func_patt_open", kAnyCode,
     kAccepted | kReplaced},
    {REPLACE_FUNC_GET_PATT_FULL_FILE, "get_patt_full_file", "REPLACE_func_get_patt_file",
     kAnswered | kReplaced | kDeclined, kReplaced},
    {REPLACE_FUNC_PATT_PART_FOR_DISPLAY, "patt_part_for_display", "REPLACE_patt_part_for_display",
     kAnswered | kReplaced | kDeclined},
    {REPLACE_FUNC_TAG_OF_DISP_NAME, "tag_of_disp_name", "REPLACE_tag_of_disp_name",
     kReplaced | kDeclined},
    {REPLACE_FUNC_RESERVED_40},
    {REPLACE_FUNC_GET_LAST_MODIF_DATE, "get_last_modif_date", "REPLACE_get_last_modfied",
     kReplaced | kDeclined},
    {REPLACE_FUNC_ASK_MASTER_MODEL, "ask_master_model", nullptr, kAnswered | kReplaced | kDeclined},
    {REPLACE_FUNC_PART_FILE_DIALOG, "part_file_dialog", "REPLACE_part_file_dialog", kAnyCode,
     kAccepted | kReplaced},
    {REPLACE_FUNC_OPEN_AS_DIALOG, nullptr, "REPLACE_func_open_as", kAnyCode, kAccepted | kReplaced},
};
static_assert(std::size(kRules) == REPLACE_LAST_FUNC &&
              std::ranges::is_sorted(kRules, {}, &Rule::id));

[[noreturn]] void RefuseCode(const Rule& rule, int code) {
  constexpr int kError = REPLACE_ERROR_WRONG_RETURN_CODE;
  constexpr const char* kText = "Wrong return code: %d from %s";
  if (rule.id == REPLACE_FUNC_INITIALISE)
    ERROR_collapse(kSourceName, __LINE__, kError, kText, code, rule.nameInErrors);
  if (rule.nameInErrors == nullptr) ERROR_raise(kSourceName, __LINE__, kError);
  ERROR_raise(kSourceName, __LINE__, kError, kText, code, rule.nameInErrors);
}

}  // namespace

std::span<const Rule> AllRules() { return kRules; }

Outcome Outcome::Checked(REPLACE_func_e id, REPLACE_return_code_t code) {
  const Rule& rule = kRules[id - REPLACE_FIRST_FUNC];
  if ((rule.accepted & SetOf(code)) == 0) RefuseCode(rule, code);
  return {code, (rule.measured & SetOf(code)) != 0};
}

bool Outcome::IsTooLong(const char* const* output, const NameLimit& limit) const {
  return m_hasNames && output != nullptr &&
         !CFI_is_name_length_valid(*output, limit.bytes, limit.chars);
}

Outcome Outcome::Measure(const char* const* output, const char* wrapper,
                         const NameLimit& limit) const {
  if (!IsTooLong(output, limit)) return *this;
  if (limit.ownWrapper)
    ERROR_internal(kSourceName, __LINE__, limit.complaint, limit.chars, *output);
  ERROR_internal(kSourceName, __LINE__, limit.complaint, wrapper, limit.chars, *output);
}

}  // namespace Zanth::Replace
