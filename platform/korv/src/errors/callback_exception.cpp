#include <optional>
#include <utility>

#include "korv/error.h"

namespace Zanth::Error {
namespace {

thread_local std::optional<Exception> g_parked;

}  // namespace

void Exception::setCallbackException(const Exception& error) {
  if (g_parked) return error.Report();
  g_parked = error;
}

bool Exception::hasCallbackException() { return g_parked.has_value(); }

void Exception::throwCallbackException() {
  if (const auto error = std::exchange(g_parked, std::nullopt)) error->Rethrow();
}

}  // namespace Zanth::Error
