// Checks of cutter-location source statements.
#pragma once

#include "korv/counted_string.h"
#include "qelutils/export.h"

/// Checks a "TOOL PATH/" statement, such as "TOOL PATH/POCKET,TOOL,MILL": 18 to 133 characters;
/// "TOOL PATH/", then a name that begins with a letter, holds only letters, digits, "-", "_", "."
/// and "~" and stays within 385 bytes and 128 characters; then ",TOOL," and a rest that is empty
/// or a word that begins with a letter. `*invalid` becomes 0 for a valid statement and 1 otherwise.
/// Answers the status of turning the message into text (CMSG_convert_cmsg_to_c); unless that is 0
/// nothing is checked.
QELUTILS_API int CLSF_check_tool_path_statement(const C_MSG_PTR* statement, int* invalid);
