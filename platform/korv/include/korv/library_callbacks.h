// Interfaces that one library offers to others that cannot link against it.
//
//   // In libicons, at namespace scope:
//   IconService g_service;
//   const auto kOffer = LibraryCallbackRegistrant::Offer<IIconService>("libicons", &g_service);
//
//   // Anywhere:
//   auto* icons = LibraryCallbackRegistrant::GetInterface<IIconService>("libicons");
//
// There is one map for the process, keyed "library#type". Any thread may call.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "korv/export.h"

namespace Zanth::System {

/// Offers an object, which it does not own, for as long as it lives itself. Of several offers under
/// one key the latest counts.
class KORV_API LibraryCallbackRegistrant {
 public:
  /// `object` must point at the very interface that callers will cast it back to.
  LibraryCallbackRegistrant(std::string_view key, void* object);
  LibraryCallbackRegistrant(const LibraryCallbackRegistrant&) = delete;
  LibraryCallbackRegistrant& operator=(const LibraryCallbackRegistrant&) = delete;
  ~LibraryCallbackRegistrant();

  /// The name of a type in keys: the interface's own `kTypeName` where it has one, so that a
  /// sibling built with another compiler finds it under the same text, else the compiler's name.
  template <class Interface>
  static const char* TypeKey() {
    if constexpr (requires { Interface::kTypeName; }) {
      return Interface::kTypeName;
    } else {
      return typeid(Interface).name();
    }
  }
  /// "library#type"; just the type when the library's name is empty.
  static std::string MakeKey(std::string_view library, std::string_view type);

  /// What is offered under `key`, or null. A bare type also finds any library's offer of that type.
  static void* GetInterfaceInternal(std::string_view key);
  /// What `library` offers as `type`, loading the library if need be; null when either is missing.
  static void* GetInterfaceInternal(std::string_view library, std::string_view type);

  template <class Interface>
  [[nodiscard]] static LibraryCallbackRegistrant Offer(std::string_view library,
                                                       std::type_identity_t<Interface>* object) {
    return {MakeKey(library, TypeKey<Interface>()), object};
  }
  template <class Interface>
  static Interface* GetInterface() {
    return static_cast<Interface*>(GetInterfaceInternal(TypeKey<Interface>()));
  }
  template <class Interface>
  static Interface* GetInterface(std::string_view library) {
    return static_cast<Interface*>(GetInterfaceInternal(library, TypeKey<Interface>()));
  }
};

}  // namespace Zanth::System
