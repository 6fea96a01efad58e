// Loading a service library by name and running its init entry, as every data-management facade
// does.
#pragma once

#include <initializer_list>

namespace Zanth::DataManagement::Services {

/// The code raised when a facade's factory is still null once its library should have set it.
inline constexpr int kNullServiceFactory = 68;

/// Flags of the loader for a service library: the first raises when it cannot be loaded.
inline constexpr int kServiceLoadFlags = 21;
/// Flags of the loader's symbol lookup that ask for nothing more than the symbol.
inline constexpr int kLookupFlags = 4;

/// Loads each of `prerequisites`, then `library`, runs its `entry` and answers what that answers.
/// Each load is announced in the log. On a failure the error is logged with the name of the
/// library being loaded, the handler's position is recorded on it, and it travels on. A library
/// without `entry` is logged as a failed load too, and answers null.
void* LoadServiceLibrary(std::initializer_list<const char*> prerequisites, const char* library,
                         const char* entry);

/// Raises kNullServiceFactory "NULL ServiceFactory", for an init entry that answered null.
[[noreturn]] void RaiseNullServiceFactory();

/// What the Initialize of a facade does: runs `load` unless `factory` is set, and raises
/// kNullServiceFactory when it is still null afterwards.
template <class Factory>
void InitializeFactory(Factory* const& factory, void (*load)()) {
  if (factory != nullptr) return;
  load();
  if (factory == nullptr) RaiseNullServiceFactory();
}

/// What the GetFactory of a facade that loads on demand does.
template <class Factory>
Factory* LoadedFactory(Factory* const& factory, void (*initialize)()) {
  if (factory == nullptr) initialize();
  return factory;
}

}  // namespace Zanth::DataManagement::Services
