// Service objects, called actors, found by the interface that they implement and a key, and made
// on first demand.
//
//   // In the library that serves the interface, at namespace scope:
//   GreeterCreator g_creator;   // an IActorCreator for IGreeter and the key "formal"
//   const bool kRegistered = (ActorSystem::Register(&g_creator), true);
//
//   // Anywhere:
//   auto* greeter = static_cast<IGreeter*>(
//       ActorSystem::GetActor(typeid(IGreeter), "formal"));   // made once, kept for the run
//
// A library that is not loaded yet can be named by an IActorPreInit: the first request that finds
// no creator loads it, and its loading registers the creators. Creators and pre-init registrants
// are not owned and must live for the run. The registry belongs to one thread at a time.
#pragma once

#include <typeindex>
#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"

namespace Zanth::System {

/// The base of every actor. Actors are made with CppMemory and live until the process ends.
class QELUTILS_API Actor : public Memory::Allocated {
 public:
  virtual ~Actor() = default;
};

/// Makes the actors of one interface and key.
class IActorCreator {
 public:
  virtual std::type_index GetInterfaceType() const = 0;
  virtual const char* GetKey() const = 0;
  /// A new actor, which the registry then owns.
  virtual Actor* CreateActor() = 0;
  /// Prepares an actor that CreateActor made; may throw, and the actor is then deleted.
  virtual void InitializeActor(Actor* actor) = 0;

 protected:
  ~IActorCreator() = default;
};

/// Names the library whose loading registers the creators of an interface.
class IActorPreInit {
 public:
  virtual std::type_index GetInterfaceType() const = 0;
  virtual const char* GetLibraryName() const = 0;
  /// The keys that the library serves; empty for every key.
  virtual std::vector<const char*> GetKeys() const = 0;

 protected:
  ~IActorPreInit() = default;
};

class QELUTILS_API ActorSystem {
 public:
  /// The actor, made if need be. A null key, or no creator even after loading the library of a
  /// pre-init registrant, raises an internal error. Errors of making the actor reach the caller,
  /// and nothing is kept then.
  static Actor* GetActor(const std::type_index& interfaceType, const char* key);
  /// Like GetActor, but answers null, and loads nothing, where a library would have to be loaded.
  static Actor* GetActorQuiet(const std::type_index& interfaceType, const char* key);

  /// Appends to the list of the interface that it reports; null is ignored. Of several creators
  /// for one key the first counts.
  static void Register(IActorCreator* creator);
  static void Register(IActorPreInit* registrant);
};

}  // namespace Zanth::System
