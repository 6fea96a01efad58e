#include <optional>
#include <utility>

#include "korv/error.h"
#include "threads/own_object.h"

namespace Zanth::Error {
namespace {

// Each thread's parked error; one that is still parked as the thread ends goes with it.
constinit thread_local std::optional<Exception>* g_parked = nullptr;

std::optional<Exception>& Parked() { return System::Threading::OwnObject(g_parked); }

}  // namespace

void Exception::setCallbackException(const Exception& error) {
  std::optional<Exception>& parked = Parked();
  if (parked) return error.Report();
  parked = error;
}

bool Exception::hasCallbackException() { return g_parked != nullptr && g_parked->has_value(); }

void Exception::throwCallbackException() {
  if (g_parked == nullptr) return;
  if (const auto error = std::exchange(*g_parked, std::nullopt)) error->Rethrow();
}

}  // namespace Zanth::Error
