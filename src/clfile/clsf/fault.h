// How the readers and writers of CLSF text record an error of the CL-generation list.
#pragma once

#include "qelutils/clfile/clsf_errors.h"

namespace Zanth::Clsf {

/// Records one error of the list (ed165) against the line being read.
inline void Fault(int code) { ed165(&code); }

}  // namespace Zanth::Clsf
