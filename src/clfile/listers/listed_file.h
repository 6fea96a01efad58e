// Opening the file that a lister lists.
#pragma once

#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/numbered_files.h"
#include "korv/ustring.h"
#include "qelutils/core/qelerr.h"

namespace Zanth::Listers {

/// Opens `file` to read its binary records of `type` into `*unit`. A failure is reported, and
/// answers false.
inline bool OpenListed(const FSPEC& file, int type, int* unit) {
  const UString name(file.View());
  int code =
      CFI_fold_code(CFI_open_file(name.c_str(), CFI_ACCESS_READ, type, CFI_FORMAT_BINARY, unit));
  if (code >= 0) return true;
  qelerr(nullptr, &code);
  return false;
}

}  // namespace Zanth::Listers
