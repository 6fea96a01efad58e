// Functions that a site can replace: how part files are chosen, named, found and released, and what
// happens when the application starts and ends. This is the registry; the application calls the
// replacements through the wrappers of qelutils/app/replace_functions.h.
//
//   // In the library that RIZED_REPLACE_INIT_APPLICATION names:
//   REPLACE_return_code_t StripSuffix(const char* name, char** result) {
//     *result = SM_string_copy(WithoutRevision(name));
//     return REPLACE_REPLACED;
//   }
//   extern "C" void application_replace_init() {
//     REPLACE_register(REPLACE_FUNC_STRIP_PART_SUFFIX, REPLACE_as_generic(StripSuffix), "Our
//     site");
//   }
//
// All of it belongs to the UI thread.
#pragma once

#include "qelutils/export.h"

inline constexpr int REPLACE_ERROR_NO_OUTPUT = 905000;
inline constexpr int REPLACE_ERROR_BAD_FUNCTION_ID = 905001;
inline constexpr int REPLACE_ERROR_WRONG_RETURN_CODE = 905002;
inline constexpr int REPLACE_ERROR_NULL_NAME = 905003;

enum REPLACE_return_code_t : int {
  REPLACE_ANSWERED = 1,  ///< Dealt with, without outputs.
  /// A dialog was accepted. From the set-spec routine: go on as usual with the returned name.
  REPLACE_ACCEPTED = 2,
  REPLACE_REPLACED = 3,      ///< The outputs are valid.
  REPLACE_NOT_REPLACED = 4,  ///< The caller does its standard work.
};

/// Each is named after its wrapper.
enum REPLACE_func_e : int {
  REPLACE_FUNC_NONE = 0,
  REPLACE_FUNC_NEW_PART_FILE_DIALOG = 1,
  REPLACE_FUNC_OPEN_PART_FILE_DIALOG = 2,
  REPLACE_FUNC_SAVEAS_PART_FILE_DIALOG = 3,
  REPLACE_FUNC_SELECT_PART_FILE_DIALOG = 4,
  REPLACE_FUNC_MULTI_SELECT_PART_FILE_DIALOG = 5,
  REPLACE_FUNC_GET_PART_FILE = 6,
  REPLACE_FUNC_RELEASE_PART_FILE = 7,
  REPLACE_FUNC_INITIALISE = 8,
  REPLACE_FUNC_TERMINATE_CONFIRM = 9,
  REPLACE_FUNC_TERMINATE = 10,
  REPLACE_FUNC_STRIP_PART_SUFFIX = 11,
  REPLACE_FUNC_GET_PART_LEAF = 12,
  REPLACE_FUNC_GET_FULL_PARTNAME = 13,
  REPLACE_FUNC_CHECK_FILE_EXISTENCE = 14,
  REPLACE_FUNC_CHECK_FILE_ACCESS = 15,
  REPLACE_FUNC_GET_QEL_SWITCHES = 16,
  REPLACE_FUNC_IMPORT_PART_FILE_DIALOG = 17,
  REPLACE_FUNC_IMPORT_PART_COMPLETE = 18,
  REPLACE_FUNC_APPLY_SEARCH_RULES = 19,
  REPLACE_FUNC_WHERE_USED_DIALOG = 20,
  REPLACE_FUNC_OK_AS_COMPONENT = 21,
  REPLACE_FUNC_RESERVED_22 = 22,  ///< Its wrapper is in another library.
  REPLACE_FUNC_EXPAND_FILESPEC = 23,
  REPLACE_FUNC_SAVED_FILE_REFERENCE = 24,
  REPLACE_FUNC_CREATE_COMP_DIALOG = 25,
  REPLACE_FUNC_DEL_COLUMN_FROM_REPORT = 26,
  REPLACE_FUNC_SAVE_ALL_PARTS = 27,
  REPLACE_FUNC_ASSY_SELECT_PART_TO_ADD = 28,
  REPLACE_FUNC_NEW_COMPONENT_DIALOG = 29,
  REPLACE_FUNC_PART_CREATE_NEW_PART = 30,
  REPLACE_FUNC_UD_SET_SPEC = 31,
  REPLACE_FUNC_EXPORT_UDF_NAME = 32,
  REPLACE_FUNC_GET_UDF_FILE = 33,
  REPLACE_FUNC_RELEASE_UDF_FILE = 34,
  REPLACE_FUNC_IMPORT_UDF_FILE_DIALOG = 35,
  REPLACE_FUNC_OPEN_PATFILE_DIALOG = 36,
  REPLACE_FUNC_GET_PATT_FULL_FILE = 37,
  REPLACE_FUNC_PATT_PART_FOR_DISPLAY = 38,
  REPLACE_FUNC_TAG_OF_DISP_NAME = 39,
  REPLACE_FUNC_RESERVED_40 = 40,  ///< Its wrapper is in another library.
  REPLACE_FUNC_GET_LAST_MODIF_DATE = 41,
  REPLACE_FUNC_ASK_MASTER_MODEL = 42,
  REPLACE_FUNC_PART_FILE_DIALOG = 43,
  REPLACE_FUNC_OPEN_AS_DIALOG = 44,
};
inline constexpr int REPLACE_FIRST_FUNC = REPLACE_FUNC_NEW_PART_FILE_DIALOG;
inline constexpr int REPLACE_LAST_FUNC = REPLACE_FUNC_OPEN_AS_DIALOG;

/// Why a part-file dialog is shown (0 to 15), and how the chosen file's existence is then checked
/// (0 to 2). The callers of the dialog define the meanings.
enum REPLACE_dialog_reason_e : int {};
enum REPLACE_existence_check_e : int {};

/// The type under which every replacement is stored. Its real parameters must be exactly those of
/// its wrapper.
using REPLACE_fn_t = REPLACE_return_code_t (*)();

template <class... Parameters>
REPLACE_fn_t REPLACE_as_generic(REPLACE_return_code_t (*function)(Parameters...)) {
  return reinterpret_cast<REPLACE_fn_t>(reinterpret_cast<void (*)()>(function));
}

/// Forgets whatever was registered before, then runs REPLACE_init_application. Once per process.
QELUTILS_API void REPLACE_init_module();

/// Loads the library that RIZED_REPLACE_INIT_APPLICATION names, if any, and calls its entry
/// `void application_replace_init()`. A missing library or entry is only printed on the console.
QELUTILS_API void REPLACE_init_application();

/// Sets or, with null, removes a replacement. `name` says whose it is, and is copied. This and the
/// next two raise REPLACE_ERROR_BAD_FUNCTION_ID for an id outside the enumeration.
QELUTILS_API void REPLACE_register(REPLACE_func_e id, REPLACE_fn_t function, const char* name);

/// Registers `symbol` of the library that the environment variable `variable` names. An unset
/// variable is an internal error; a missing library or symbol is printed and changes nothing.
QELUTILS_API void REPLACE_register_loadable(REPLACE_func_e id, const char* variable,
                                            const char* symbol, const char* name);

/// Null when the function is not replaced.
QELUTILS_API REPLACE_fn_t REPLACE_ask_registered_function(REPLACE_func_e id);

/// The id of a wrapper's name without "REPLACE_", such as "get_part_file"; REPLACE_FUNC_NONE for
/// any other text. The multiple-selection and open-as dialogs have no such name. Null raises.
QELUTILS_API REPLACE_func_e REPLACE_ask_function_number(char* name);

/// A reason outside 0 to 15 is an internal error.
QELUTILS_API REPLACE_existence_check_e REPLACE_ask_part_dialog_flag(REPLACE_dialog_reason_e reason);
