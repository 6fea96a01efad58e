// File routines of the older generation that the cutter-location tools use.
#pragma once

#include <cstdint>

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

/// The settings of directory listings (l9300, l1110a).
struct FmgcomBlock {
  int columns = 0;             ///< Bits of FM_column_e (korv/directory_files.h) that are wanted.
  int filters = 0;             ///< Bits of FMG_filter_e.
  int sort = 1;                ///< 1 by name, 2 by length, 3 by creation, 4 by the last change.
  int date_choice = 2;         ///< For the date filter: 1 creation, 2 last change, 3 last access.
  int reference_date[2] = {};  ///< A compact time (korv/clock.h).
  int owner_length = 0;
  char owner[32] = {};
  int second_length = 0;  ///< A second name, which part files here keep empty.
  char second_name[32] = {};
  int value = 0;  ///< Likewise 0 for part files here.
  int status = 0;
  std::int32_t formats[8] = {};  ///< Packed four-character formats, such as "PART"; 0 ends them.
};

/// The status of a part file that the status filter finds by asking the file system (fm1872)
/// whether the file is write-protected.
inline constexpr int kPartFileWriteProtected = 4;

enum FMG_filter_e : int {
  kFilterDate = 0,       ///< The chosen date before the reference date,
  kFilterDateAfter = 1,  ///< or, with this bit too, after it.
  kFilterOwner = 2,
  kFilterSecondName = 3,
  kFilterValue = 4,
  kFilterStatus = 5,
  kFilterFormat = 6,
};

extern QELUTILS_API FmgcomBlock fmgcom;

/// Lists the part files of the working directory to the listing device: `settings` are the
/// formats to list (8 packed formats); only the format filter is on, by name, with the columns of
/// word 76 of `acom`. "Cannot Open Listing Device" is reported when the device does not open.
QELUTILS_API void l9300(const std::int32_t* settings);

/// Lists the part files (".prt") of the directory to the open listing device, as `fmgcom` says:
/// the wanted columns that the file system fills, the files that pass its filters, in its order.
/// `*count` answers the files listed, or the code of a fault, which is reported ("Cannot List
/// Directory"). With no file listed nothing is written.
QELUTILS_API void l1110a(const FSPEC* directory, int* count);

/// Completes a file specification. One that can name no file answers the check's code. When the
/// file exists: a specification with a directory is answered as it stands with `*status` 1; a bare
/// name is answered in the default directory of the file type (fm1840), with `*status` 1 when
/// that file exists and 0 when not. A file that does not exist is answered split and merged again
/// (fm1861, fm1820), with the type's extension, and `*status` 0.
QELUTILS_API void l2002(const FSPEC* specification, const int* type, FSPEC* result, int* status);

/// Completes a file specification, looking in the default directory of the file type first. One
/// that can name no file answers the check's code. When the name, with the type's extension, exists
/// in the default directory (fm1840), that file is answered with `*status` 1, also when the caller
/// gave another directory. Otherwise the given directory and name are merged again with the type's
/// extension (fm1861, fm1820): `*status` 0, or the code of the merge.
QELUTILS_API void l2002a(const FSPEC* specification, const int* type, FSPEC* result, int* status);
