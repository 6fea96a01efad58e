#include "korv/l10n.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_set>

#include "korv/unicode.h"

namespace Zanth::System::L10N {
namespace {

std::string_view OrEmpty(const char* text) { return text != nullptr ? text : ""; }

std::string CatalogueName(std::string_view file) {
  std::string name(file.substr(file.find_last_of("/\\") + 1));
  std::ranges::replace(name, '.', '_');
  return name;
}

struct Registry {
  static Registry& Get() {
    static auto* const registry = new Registry;
    return *registry;
  }

  // The one copy of `text` that lives for the run. The set's nodes never move.
  const char* Keep(std::string_view text) {
    auto place = kept.find(text);
    if (place == kept.end()) place = kept.emplace(text).first;
    return place->c_str();
  }

  const char* FindIn(const std::string& name, std::string_view key,
                     std::string_view category) const {
    const auto catalogue = catalogues.find(name);
    if (catalogue == catalogues.end()) return nullptr;
    auto found = catalogue->second.find({key, category});
    if (found == catalogue->second.end()) found = catalogue->second.find({key, ""});
    return found != catalogue->second.end() ? found->second : nullptr;
  }

  const char* Find(std::string_view source, std::string_view key, std::string_view category) const {
    if (catalogues.empty()) return nullptr;
    if (const std::string own = CatalogueName(source); files.contains(own)) {
      return FindIn(own, key, category);
    }
    for (const std::string& library : libraries) {
      if (const char* text = FindIn(library, key, category)) return text;
    }
    return nullptr;
  }

  // Key and category to text; all three are kept texts.
  using Catalogue = std::map<std::pair<std::string_view, std::string_view>, const char*>;

  std::mutex mutex;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> kept;
  std::map<std::string, Catalogue> catalogues;
  std::set<std::string> files;
  std::vector<std::string> libraries;
  const char* language = "english";
};

}  // namespace

const char* Localize(const char* source, const char* key, const char* default_text,
                     const char* category, Callback callback) {
  Registry& registry = Registry::Get();
  std::unique_lock lock(registry.mutex);
  if (const char* text = registry.Find(OrEmpty(source), OrEmpty(key), OrEmpty(category))) {
    return text;
  }
  if (callback != nullptr) {
    lock.unlock();
    const char* offered = callback(source, key, default_text);
    lock.lock();
    if (offered != nullptr) return registry.Keep(offered);
  }
  return registry.Keep(OrEmpty(default_text));
}

const char* LocalizeLasting(const char* source, const char* key, const char* lasting_default,
                            const char* category) {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  const char* text = registry.catalogues.empty()
                         ? nullptr
                         : registry.Find(OrEmpty(source), OrEmpty(key), OrEmpty(category));
  return text != nullptr ? text : lasting_default != nullptr ? lasting_default : "";
}

bool AnyCatalogueInstalled() {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  return !registry.catalogues.empty();
}

void Register(std::string_view catalogue) {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  registry.files.insert(CatalogueName(catalogue));
}

LibraryRegistrant::LibraryRegistrant(std::string_view library)
    : m_catalogue(CatalogueName(library)) {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  registry.libraries.push_back(m_catalogue);
}

LibraryRegistrant::~LibraryRegistrant() {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  registry.libraries.erase(std::ranges::find(registry.libraries, m_catalogue));
}

void InstallCatalogue(std::string_view catalogue, const std::vector<Translation>& texts) {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  Registry::Catalogue installed;
  for (const Translation& entry : texts) {
    installed[{registry.Keep(entry.key), registry.Keep(entry.category)}] =
        registry.Keep(entry.text);
  }
  registry.catalogues[CatalogueName(catalogue)] = std::move(installed);
}

void SetLanguageName(std::string_view language) {
  Registry& registry = Registry::Get();
  const std::lock_guard lock(registry.mutex);
  registry.language = registry.Keep(language);
}

}  // namespace Zanth::System::L10N

const char* TEXT_ask_language_name(int language) {
  auto& registry = Zanth::System::L10N::Registry::Get();
  const std::lock_guard lock(registry.mutex);
  return language == 0 ? registry.language : nullptr;
}

const char* nat110(const char* text, bool /*for_listing*/) {
  using Zanth::Unicode::IsAsciiDigit;
  if (text == nullptr || text[0] != '#' || text[1] != '#' || !IsAsciiDigit(text[2])) return text;
  text += 2;
  while (IsAsciiDigit(*text)) ++text;
  return text;
}

char* nat110(const char* text) { return const_cast<char*>(nat110(text, false)); }
