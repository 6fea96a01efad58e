// The checking wrappers through which the application calls a site's replacements
// (qelutils/app/replace.h).
//
//   char* stripped = nullptr;
//   if (REPLACE_strip_part_suffix(name, &stripped) == REPLACE_NOT_REPLACED) stripped =
//   Standard(name);
//
// Without a replacement a wrapper answers REPLACE_NOT_REPLACED. Otherwise it hands its arguments on
// unchanged, so what they mean is between caller and replacement, and answers the replacement's
// code. A code other than those listed raises REPLACE_ERROR_WRONG_RETURN_CODE, and a returned file
// name beyond the limits of korv/file_names.h is an internal error. Returned texts are the
// caller's, to free with SM_free.
#pragma once

#include <vector>

#include "korv/ustring.h"
#include "qelutils/app/replace.h"
#include "qelutils/export.h"

struct C_MSG_PTR;

// Start and end of the application. A wrong code from REPLACE_initialise ends the process.

/// Code 4.
QELUTILS_API REPLACE_return_code_t REPLACE_initialise();
/// Codes 1, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_qel_switches(int name_length, const char* name,
                                                            int value_length, const char* value);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_terminate_confirm(bool* confirmed);
/// Code 4.
QELUTILS_API REPLACE_return_code_t REPLACE_terminate();

// Dialogs that choose part files

/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_new_part_file_dialog(char* prompt, char* default_name,
                                                                char** file, int* units);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_open_part_file_dialog(char* prompt, char** file,
                                                                 int* options);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_saveas_part_file_dialog(char** file);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_select_part_file_dialog(char* prompt, char* default_name,
                                                                   char** file);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_select_part_file_dialog(
    char* prompt, char* default_name, std::vector<Zanth::UString>* files, bool multiple);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_import_part_file_dialog(char** file);
/// Code 4.
QELUTILS_API REPLACE_return_code_t REPLACE_import_part_complete();
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_part_file_dialog(REPLACE_dialog_reason_e reason,
                                                            char* prompt, char* default_name,
                                                            char** file, int* options, void** data);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_open_as_dialog(char* prompt, char* default_name,
                                                          char** file);

// Part files and their names

/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_part_file(bool for_writing, const char* name,
                                                         char** file);
/// Code 4.
QELUTILS_API REPLACE_return_code_t REPLACE_release_part_file(bool for_writing, bool changed,
                                                             const char* file);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_strip_part_suffix(const char* name, char** result);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_part_leaf(const char* name, char** directory,
                                                         char** leaf);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_full_partname(const char* name, char** full);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_check_file_existence(const char* name, int* status);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_check_file_access(char* name, int access, int* status);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_apply_search_rules(char* name, char** file);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_expand_filespec(const char* name, int type, char** file);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_saved_file_reference(const char* name, char** file);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_save_all_parts();
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_part_create_new_part(char* name, int units,
                                                                double* origin, unsigned* part);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_tag_of_disp_name(const char* name, unsigned* tag);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_last_modif_date(char* name, int* date);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_ask_master_model(unsigned part, unsigned* master);

// Assemblies

/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_where_used_dialog();
/// Codes 1, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_ok_as_component(const char* assembly,
                                                           const char* component);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_create_comp_dialog(char* prompt, char* default_name,
                                                              char** file, int* units);
/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_del_column_from_report(const char* report,
                                                                  const char* column);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_assy_select_part_to_add(char** part, char** component,
                                                                   char** reference_set);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_new_component_dialog(char* prompt, char* default_name,
                                                                char** file);

// User-defined features and patterns

/// Codes 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_export_udf_name(char** file);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_udf_file(bool for_writing, const char* name,
                                                        char** file);
/// Code 4.
QELUTILS_API REPLACE_return_code_t REPLACE_release_udf_file(bool for_writing, bool changed,
                                                            char* file);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_import_udf_file_dialog(char** file);
/// Codes 1, 2, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_open_patfile_dialog(char* prompt, char** pattern,
                                                               char** file);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_get_patt_full_file(const char* name, char** file);
/// Codes 1, 3, 4.
QELUTILS_API REPLACE_return_code_t REPLACE_patt_part_for_display(const char* name, char** text);

/// REPLACE_patt_part_for_display on counted strings. When it answers REPLACE_REPLACED, `out` holds
/// what fits `*size` bytes with a terminator.
QELUTILS_API int replace_ftn_pattern_for_display(const C_MSG_PTR* in, const int* size,
                                                 C_MSG_PTR* out);

// The file layer

/// What a replacement of REPLACE_FUNC_UD_SET_SPEC looks like. It may answer 2, 3 or 4. The texts
/// that it leaves in `*out` and `*second` are freed for it; in modes 16 and 18 `*second` arrives
/// holding a copy of the caller's text, which it frees if it stores another.
using REPLACE_set_spec_fn_t = REPLACE_return_code_t (*)(const char* spec, unsigned value,
                                                        unsigned mode, char** out, char** second,
                                                        int* status);

/// The set-spec routine of the file layer while that function is replaced. Answers the
/// replacement's status after REPLACE_REPLACED, else what CFI_native_udsetspec does.
QELUTILS_API int REPLACE_ud_set_spec(const char* spec, unsigned value, unsigned mode, char** out,
                                     char** second);
