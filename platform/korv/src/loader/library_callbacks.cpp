#include "korv/library_callbacks.h"

#include <mutex>
#include <vector>

#include "korv/loader.h"

namespace Zanth::System {
namespace {

constexpr char kKeySeparator = '#';

struct Entry {
  const LibraryCallbackRegistrant* owner;
  std::string key;
  void* object;
};

struct Offers {
  std::mutex mutex;
  std::vector<Entry> entries;  ///< In the order of their registration.
};

Offers& TheOffers() {
  static auto* offers = new Offers;
  return *offers;
}

template <class Matches>
void* FindLatest(Matches matches) {
  Offers& offers = TheOffers();
  const std::lock_guard lock(offers.mutex);
  for (auto entry = offers.entries.rbegin(); entry != offers.entries.rend(); ++entry) {
    if (matches(entry->key)) return entry->object;
  }
  return nullptr;
}

void* FindKey(std::string_view wanted) {
  return FindLatest([wanted](std::string_view key) { return key == wanted; });
}

}  // namespace

LibraryCallbackRegistrant::LibraryCallbackRegistrant(std::string_view key, void* object) {
  const std::lock_guard lock(TheOffers().mutex);
  TheOffers().entries.push_back({this, std::string(key), object});
}

LibraryCallbackRegistrant::~LibraryCallbackRegistrant() {
  const std::lock_guard lock(TheOffers().mutex);
  std::erase_if(TheOffers().entries, [this](const Entry& entry) { return entry.owner == this; });
}

std::string LibraryCallbackRegistrant::MakeKey(std::string_view library, std::string_view type) {
  std::string key(library);
  if (!key.empty()) key += kKeySeparator;
  return key.append(type);
}

void* LibraryCallbackRegistrant::GetInterfaceInternal(std::string_view key) {
  if (void* object = FindKey(key)) return object;
  const std::string tail = kKeySeparator + std::string(key);
  return FindLatest([&](std::string_view offered) { return offered.ends_with(tail); });
}

void* LibraryCallbackRegistrant::GetInterfaceInternal(std::string_view library,
                                                      std::string_view type) {
  const std::string key = MakeKey(library, type);
  if (void* object = FindKey(key)) return object;
  return LDR_load_image(std::string(library).c_str(), 0) != nullptr ? FindKey(key) : nullptr;
}

}  // namespace Zanth::System
