#include "store/option_store.h"

#include <mutex>

namespace Zanth::YOXT {
namespace {

bool IsStoredLevel(int level) { return level > YOXT_LEVEL_SHIPPED && level < YOXT_LEVEL_COUNT; }

struct LevelData {
  Store::LevelState state;
  Entries entries;
};

struct Data {
  std::mutex mutex;
  std::map<std::string, OptionDefinition, std::less<>> options;
  LevelData levels[YOXT_LEVEL_COUNT];
  std::uint64_t revision = 0;

  static Data& Get() {
    static auto* data = new Data;
    return *data;
  }

  const Entry* Find(int level, std::string_view name) const {
    if (!IsStoredLevel(level)) return nullptr;
    const auto found = levels[level].entries.find(name);
    return found != levels[level].entries.end() ? &found->second : nullptr;
  }

  /// Whether the level itself locks the option's value.
  bool Locks(int level, std::string_view name) const {
    const Entry* entry = Find(level, name);
    if (entry == nullptr) return false;
    if (entry->lock != Lock::None) return entry->lock == Lock::Locked;
    return levels[level].state.lockedByDefault && entry->value.has_value();
  }

  Value Resolve(const OptionDefinition& option, int upTo) const {
    Value value = option.shipped.kind == option.kind ? option.shipped : EmptyValue(option.kind);
    for (int level = YOXT_LEVEL_PACKAGE; level <= upTo; ++level) {
      const Entry* entry = Find(level, option.name);
      if (entry != nullptr && entry->value && entry->value->kind == option.kind) {
        value = *entry->value;
      }
      if (Locks(level, option.name)) break;
    }
    return value;
  }
};

using Guard = std::lock_guard<std::mutex>;

bool IsLevel(int level) { return level >= 0 && level < YOXT_LEVEL_COUNT; }

}  // namespace

Value EmptyValue(Kind kind) { return Value{.kind = kind}; }

namespace Store {

std::optional<OptionDefinition> Definition(std::string_view name) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  const auto found = data.options.find(name);
  if (found == data.options.end()) return std::nullopt;
  return found->second;
}

std::vector<std::pair<std::string, Kind>> Defined() {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  std::vector<std::pair<std::string, Kind>> names;
  names.reserve(data.options.size());
  for (const auto& [name, option] : data.options) names.emplace_back(name, option.kind);
  return names;
}

std::uint64_t DefinitionsRevision() {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  return data.revision;
}

void Define(const OptionDefinition& definition, bool shippedOnly) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  const auto found = data.options.find(definition.name);
  if (shippedOnly && found != data.options.end() && found->second.kind == definition.kind) {
    found->second.shipped = definition.shipped;
    return;
  }
  data.options.insert_or_assign(definition.name, definition);
  ++data.revision;
}

void Undefine(std::string_view name) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  if (const auto found = data.options.find(name); found != data.options.end()) {
    data.options.erase(found);
    ++data.revision;
  }
}

std::optional<Value> ValueInForce(std::string_view name) { return ValueAt(name, YOXT_LEVEL_USER); }

std::optional<Value> ValueAt(std::string_view name, int level) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  const auto found = data.options.find(name);
  if (found == data.options.end()) return std::nullopt;
  if (!IsLevel(level)) return EmptyValue(found->second.kind);
  return data.Resolve(found->second, level);
}

bool IsSet(std::string_view name, int level) {
  if (level == YOXT_LEVEL_SHIPPED) return true;
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  const Entry* entry = data.Find(level, name);
  return entry != nullptr && entry->value.has_value();
}

bool IsLocked(std::string_view name, int level) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  return data.Locks(level, name);
}

bool IsLockedAtOrAbove(std::string_view name, int level) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  if (!IsLevel(level)) return false;
  for (int above = YOXT_LEVEL_PACKAGE; above <= level; ++above) {
    if (data.Locks(above, name)) return true;
  }
  return false;
}

std::optional<std::string> Comment(std::string_view name, int level) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  const Entry* entry = data.Find(level, name);
  return entry != nullptr ? entry->comment : std::nullopt;
}

void Edit(std::string_view name, int level,
          const std::function<void(Entry& entry, Kind kind, const Value& before)>& edit) {
  if (!IsStoredLevel(level)) return;
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  const auto option = data.options.find(name);
  if (option == data.options.end()) return;
  const Value before = data.Resolve(option->second, level);
  Entries& entries = data.levels[level].entries;
  auto [at, made] = entries.try_emplace(std::string(name));
  edit(at->second, option->second.kind, before);
  if (at->second.empty()) entries.erase(at);
}

void Remove(std::string_view name, int level) {
  if (!IsStoredLevel(level)) return;
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  Entries& entries = data.levels[level].entries;
  if (const auto found = entries.find(name); found != entries.end()) entries.erase(found);
}

OptionsFile Snapshot(int level) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  if (!IsStoredLevel(level)) return {};
  return {data.levels[level].state.lockedByDefault, data.levels[level].entries};
}

void Merge(int level, OptionsFile file) {
  if (!IsStoredLevel(level)) return;
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  LevelData& held = data.levels[level];
  for (auto& [name, entry] : file.entries) held.entries.insert_or_assign(name, std::move(entry));
}

LevelState Level(int level) {
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  return IsLevel(level) ? data.levels[level].state : LevelState();
}

void SetLockedByDefault(int level, bool locked) {
  if (!IsStoredLevel(level)) return;
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  data.levels[level].state.lockedByDefault = locked;
}

void ResetLevel(int level, const LevelState& state, OptionsFile file) {
  if (!IsStoredLevel(level)) return;
  Data& data = Data::Get();
  const Guard guard(data.mutex);
  data.levels[level].state = state;
  data.levels[level].state.lockedByDefault = file.lockedByDefault;
  data.levels[level].entries = std::move(file.entries);
}

}  // namespace Store
}  // namespace Zanth::YOXT
