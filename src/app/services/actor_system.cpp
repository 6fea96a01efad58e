#include "qelutils/app/actor_system.h"

#include <string>
#include <unordered_map>

#include "korv/error.h"
#include "korv/loader.h"
#include "korv/text.h"

namespace Zanth::System {
namespace {

// The registry's reports carry the module name and lines by which they have always been known.
constexpr const char* kSourceName = "System_ActorSystem";
constexpr int kNullKeyLine = 280;
constexpr int kNoRegistrantLine = 324;
constexpr int kInitialisationLine = 335;
constexpr int kPreInitLoadLine = 261;
constexpr int kCannotLoadNoteLine = 265;

struct Registry {
  std::unordered_map<std::type_index, std::vector<IActorCreator*>> creators;
  std::unordered_map<std::type_index, std::vector<IActorPreInit*>> preInits;
  std::unordered_map<std::type_index, std::unordered_map<std::string, Memory::ScopedPtr<Actor>>>
      actors;
};

Registry& GetActorSystem() {
  static auto* registry = new Registry;
  return *registry;
}

Actor* FindActor(const std::type_index& type, const char* key) {
  const auto actors = GetActorSystem().actors.find(type);
  if (actors == GetActorSystem().actors.end()) return nullptr;
  const auto actor = actors->second.find(key);
  return actor != actors->second.end() ? actor->second.get() : nullptr;
}

IActorCreator* FindActorCreator(const std::type_index& type, const char* key) {
  const auto creators = GetActorSystem().creators.find(type);
  if (creators == GetActorSystem().creators.end()) return nullptr;
  for (IActorCreator* creator : creators->second) {
    if (STR_compare(creator->GetKey(), key) == 0) return creator;
  }
  return nullptr;
}

/// The library of the first registrant that lists `key`, else of the last that lists no key.
const char* FindPreInitLibrary(const std::type_index& type, const char* key) {
  const auto registrants = GetActorSystem().preInits.find(type);
  if (registrants == GetActorSystem().preInits.end()) return nullptr;
  const char* fallback = nullptr;
  // A copy: asking a registrant may register others.
  for (IActorPreInit* registrant : std::vector(registrants->second)) {
    const std::vector<const char*> keys = registrant->GetKeys();
    if (keys.empty()) {
      fallback = registrant->GetLibraryName();
      continue;
    }
    for (const char* served : keys) {
      if (STR_compare(served, key) != 0) continue;
      if (const char* library = registrant->GetLibraryName()) return library;
      break;
    }
  }
  return fallback;
}

/// Loads the library that should register the creator; false when no registrant names one.
bool RunActorPreInit(const std::type_index& type, const char* key) {
  const char* found = FindPreInitLibrary(type, key);
  if (found == nullptr) return false;
  const std::string library = found;
  try {
    LDR_load_image(library.c_str(), LDR_RAISE_ON_FAILURE);
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, kSourceName, kPreInitLoadLine);
    if (!error.MayBeAbsorbed()) error.Rethrow();
    error.Report();
    ERROR_note(kSourceName, kCannotLoadNoteLine, "Cannot load library %s\n", library);
    error.MarkHandled();
  }
  return true;
}

/// Makes and initialises the actor, which the registry keeps from then on.
Actor* MakeActor(const std::type_index& type, const std::string& key, IActorCreator& creator) {
  GetActorSystem().actors.try_emplace(type);
  Memory::ScopedPtr<Actor> actor(creator.CreateActor());
  try {
    creator.InitializeActor(actor.get());
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, kSourceName, kInitialisationLine);
    actor.reset();
    error.Rethrow();
  }
  // Making the actor may have re-entered the registry; the first actor kept for the key stays.
  auto& actors = GetActorSystem().actors[type];
  const auto [entry, added] = actors.try_emplace(key, std::move(actor));
  return entry->second.get();
}

Actor* GetActor(const std::type_index& type, const char* key, bool quiet) {
  if (key == nullptr) ERROR_internal(kSourceName, kNullKeyLine, "The input key is null.");
  if (Actor* actor = FindActor(type, key)) return actor;
  IActorCreator* creator = FindActorCreator(type, key);
  if (creator == nullptr) {
    if (quiet) return nullptr;
    if (RunActorPreInit(type, key)) creator = FindActorCreator(type, key);
    if (creator == nullptr) {
      ERROR_internal(kSourceName, kNoRegistrantLine, "No registrant for interface [%s], key [%s].",
                     type.name(), key);
    }
  }
  return MakeActor(type, key, *creator);
}

}  // namespace

Actor* ActorSystem::GetActor(const std::type_index& interfaceType, const char* key) {
  return System::GetActor(interfaceType, key, false);
}

Actor* ActorSystem::GetActorQuiet(const std::type_index& interfaceType, const char* key) {
  return System::GetActor(interfaceType, key, true);
}

void ActorSystem::Register(IActorCreator* creator) {
  if (creator != nullptr) GetActorSystem().creators[creator->GetInterfaceType()].push_back(creator);
}

void ActorSystem::Register(IActorPreInit* registrant) {
  if (registrant != nullptr) {
    GetActorSystem().preInits[registrant->GetInterfaceType()].push_back(registrant);
  }
}

}  // namespace Zanth::System
