// Bytes as Base64 text.
#pragma once

#include <cstddef>

#include "korv/export.h"

namespace Zanth::System::Base64 {

/// Sets `text` to the padded encoding on one line, which the caller frees with SM_free, and
/// `length` to its length. Answers 0; or 1, with nothing set, when `bytes` is null but `count` is
/// not 0.
KORV_API int Encode(const unsigned char* bytes, std::size_t count, char** text,
                    std::size_t* length);

}  // namespace Zanth::System::Base64
