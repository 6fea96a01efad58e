#include <optional>
#include <utility>

#include "korv/error.h"
#include "threads/own_object.h"

namespace Zanth::Error {
namespace {

// Each thread's parked error; one that is still parked as the thread ends goes with it.
using Parked = System::Threading::OwnObject<std::optional<Exception>>;

}  // namespace

void Exception::setCallbackException(const Exception& error) {
  std::optional<Exception>& parked = Parked::Get();
  if (parked) return error.Report();
  parked = error;
}

bool Exception::hasCallbackException() {
  const std::optional<Exception>* parked = Parked::Find();
  return parked != nullptr && parked->has_value();
}

void Exception::throwCallbackException() {
  std::optional<Exception>* parked = Parked::Find();
  if (parked == nullptr) return;
  if (const auto error = std::exchange(*parked, std::nullopt)) error->Rethrow();
}

}  // namespace Zanth::Error
