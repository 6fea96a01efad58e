// The one store of options behind the C functions and the preference objects: the definitions,
// and what each level holds. A mutex guards it, so that any thread may ask.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "yoxt/options.h"

namespace Zanth::YOXT {

enum class Lock : int { None, Locked, Unlocked };

/// What one level holds for one option name.
struct Entry {
  std::optional<Value> value;
  Lock lock = Lock::None;
  std::optional<std::string> comment;
  bool empty() const { return !value && lock == Lock::None && !comment; }
};

using Entries = std::map<std::string, Entry, std::less<>>;

/// What a level file or a drafting-standard file holds.
struct OptionsFile {
  bool lockedByDefault = false;
  Entries entries;
};

namespace Store {

/// Nothing for a name that is not defined.
std::optional<OptionDefinition> Definition(std::string_view name);
/// The defined names and kinds, sorted bytewise.
std::vector<std::pair<std::string, Kind>> Defined();
/// Grows whenever an option is defined or forgotten.
std::uint64_t DefinitionsRevision();
/// Defines the option, or gives it the value it ships with when `shippedOnly` and it has the
/// same kind already.
void Define(const OptionDefinition& definition, bool shippedOnly);
void Undefine(std::string_view name);

/// Nothing for a name that is not defined.
std::optional<Value> ValueInForce(std::string_view name);
/// The kind's empty value for a level outside 0 to 4; nothing for a name that is not defined.
std::optional<Value> ValueAt(std::string_view name, int level);
bool IsSet(std::string_view name, int level);
bool IsLocked(std::string_view name, int level);
bool IsLockedAtOrAbove(std::string_view name, int level);
std::optional<std::string> Comment(std::string_view name, int level);

/// Runs `edit` on the level's entry of the name, with the option's kind and the value at the level
/// before it; an entry left empty goes. Nothing happens for an undefined option or a level outside
/// Package to User. `edit` must not call the store.
void Edit(std::string_view name, int level,
          const std::function<void(Entry& entry, Kind kind, const Value& before)>& edit);
void Remove(std::string_view name, int level);

/// What the level holds, to be written.
OptionsFile Snapshot(int level);
/// Replaces the level's entries of the names that `file` holds.
void Merge(int level, OptionsFile file);

struct LevelState {
  std::string path;
  bool readOnly = false;
  bool malformed = false;
  bool lockedByDefault = false;
};
LevelState Level(int level);
void SetLockedByDefault(int level, bool locked);
/// Gives the level a new state and the entries of `file`, at once.
void ResetLevel(int level, const LevelState& state, OptionsFile file);

}  // namespace Store

/// The value of `kind` that a text of the old interface, or a list text, stands for.
Value EmptyValue(Kind kind);

// The files, in options/files.cpp.
enum class ReadResult { Read, Missing, Malformed };
ReadResult ReadOptionsFile(const char* path, OptionsFile& file, std::string& why);
/// Answers 0, or the code of the failure with `why`.
int WriteOptionsFile(const char* path, int level, const OptionsFile& file, std::string& why);

}  // namespace Zanth::YOXT
