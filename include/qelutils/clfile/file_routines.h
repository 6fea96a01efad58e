// File routines of the older generation that the cutter-location tools use.
#pragma once

#include "korv/numbered_files.h"
#include "qelutils/export.h"

/// Statuses of pp02.
inline constexpr int kPostFileFound = 0;
inline constexpr int kPostFileMissing = -1;
inline constexpr int kPostFileNoName = -5;  ///< Nothing, or a directory, was named.

/// Turns the given name of a post-processing file into the file that is meant. A name that
/// begins with the first prefix character ("$") lies in RIZED_LIB1, one that begins with the
/// second ("!") in RIZED_LIB2; "prefix=" in RIZED_OPTION chooses other characters, once per run.
/// Variables are then expanded. A file that does not exist as named is sought, also with ".exe"
/// added: a ".mdf" file in RIZED_MDF_DIR; a ".voc" file or a post-processing program in
/// RIZED_CAM_AUXILIARY_DIR and in "mach" of RIZED_BASE_DIR; then in the default directory of its
/// type, among the configuration files under "rized/", and as a program on PATH.
QELUTILS_API void pp02(const FSPEC* specification, FSPEC* result, int* status);
