// Errors that leave discovery's readers and firings leave as severe errors.
#pragma once

#include <exception>

#include "korv/error.h"

namespace Zanth::Vaziver::Discovery {

/// `caught` as a severe error with the same code, message and positions, and the handler's
/// position `file` and `line` recorded on it.
Error::Exception AsSevereError(const std::exception& caught, const char* file, int line);

}  // namespace Zanth::Vaziver::Discovery
