// Checks of cutter-location source statements.
#pragma once

#include "korv/counted_string.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/export.h"

/// Checks a "TOOL PATH/" statement, such as "TOOL PATH/POCKET,TOOL,MILL": 18 to 133 characters;
/// "TOOL PATH/", then a name that begins with a letter, holds only letters, digits, "-", "_", "."
/// and "~" and stays within 385 bytes and 128 characters; then ",TOOL," and a rest that is empty
/// or a word that begins with a letter. `*invalid` becomes 0 for a valid statement and 1 otherwise.
/// Answers the status of turning the message into text (CMSG_convert_cmsg_to_c); unless that is 0
/// nothing is checked.
QELUTILS_API int CLSF_check_tool_path_statement(const C_MSG_PTR* statement, int* invalid);

/// The tool of the tool path at the current line of the open edit file: a milling tool of the
/// customer defaults (tavdef/tool_defaults.h, in inches when `*size` is at most 10), unless a
/// "TOOL PATH/" statement from the current line on carries its tool in the older combined form.
/// `tool` answers the kind and four integers (side, then tool integers 3 to 5; -939 unset) and
/// `parameters` twelve values: diameter, lower radius, length, taper angle in radians, 0, -939,
/// -939, the size, and -939 four times. `mdcmt` takes the same; the "Y" flag of `lathcs` becomes
/// -1. `*status` is 0.
QELUTILS_API void ed262(const int* slot, EDIT_header_s* header, double* reals, int* status,
                        int* tool, double* parameters, const double* size);

/// Starts the program that the application named for work on files (CFI_set_kind_program with
/// CFI_PROGRAM_FILE_TOOL, korv/file_system.h) with the counted file specification as its only
/// argument, and waits for it. `*status` is 0, or the folded code of the fault
/// (korv/file_errors.h), such as -1 when no program is named or none is found, -3 for a
/// specification holding a NUL, and -16 when the program ends with another code than 0.
QELUTILS_API void ed503(const C_MSG_PTR* specification, const int* unused1, const int* unused2,
                        int* status);
