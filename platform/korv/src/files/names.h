// Name handling that the sources of the file layer share.
#pragma once

#include <string_view>

#include "korv/ustring.h"

namespace Zanth::Files {

/// 0 unless `name` is null, empty or too long.
int CheckName(const char* name);

/// What follows the last delimiter of a normalised path.
std::string_view LeafOf(std::string_view path);

/// Hands `path` to the caller, unless it has grown too long.
int Deliver(UString path, UString* result);

/// The name under which the system knows the file that a caller calls `name`.
int ResolveName(const char* name, int type, int access, UString* path);

}  // namespace Zanth::Files
