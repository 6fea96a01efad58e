// Options: named preferences with a kind and a value per level, which the host defines and whose
// levels it gives their files. What a user, a group, the site or a package sets overrides what
// ships, unless a level above locks it.
//
//   YOXT_define_option({.name = "Hole_Depth", .kind = Zanth::YOXT::Kind::Int,
//                       .shipped = {.kind = Zanth::YOXT::Kind::Int, .integer = 10}});
//   YOXT_set_level_file(YOXT_LEVEL_SITE, "/etc/shop/site.xml", false);  // read now
//   YOXT_set_level_file(YOXT_LEVEL_USER, "/home/ann/user.xml", false);
//   const int depth = YOXT_ask_int("Hole_Depth");  // the value in force
//
// Levels go from Shipped (0) down to User (4): the value in force is that of the last level that
// sets one, going down and stopping after the first level that locks the option. A level
// without a value of its own reads as the levels above it give. At a level that is locked by
// default, a value set there is locked unless it is expressly unlocked. A number outside 0 to 4
// is a level that is not defined and holds nothing.
//
// Values change only through change objects applied at a level (yoxt/option_objects.h); a level
// keeps them in memory until it is saved. Level files and drafting-standard files share one XML
// format, which keeps every text and real exactly. Any thread may ask and change; the objects of
// yoxt/option_objects.h belong to one thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "yoxt/export.h"

namespace Zanth {
class YOXT_value;
}

enum YOXT_level_e : int {
  YOXT_LEVEL_SHIPPED = 0,
  YOXT_LEVEL_PACKAGE = 1,
  YOXT_LEVEL_SITE = 2,
  YOXT_LEVEL_GROUP = 3,
  YOXT_LEVEL_USER = 4,
};
inline constexpr int YOXT_LEVEL_COUNT = 5;

/// What a preference answers as its scope.
inline constexpr int YOXT_SCOPE_PART = 1;
inline constexpr int YOXT_SCOPE_SESSION = 2;

/// A level that cannot be written was asked to be saved.
inline constexpr int YOXT_ERROR_NOT_WRITEABLE = 3556001;
/// A level or drafting-standard file could not be written; the message says why.
inline constexpr int YOXT_ERROR_WRITE_FAILED = 3556002;
/// A file that is not in the options format, or that cannot be read.
inline constexpr int YOXT_ERROR_MALFORMED = 3556003;
/// A drafting standard was asked to be read into a level that holds no values.
inline constexpr int YOXT_ERROR_BAD_LEVEL = 3556004;

namespace Zanth::YOXT {

/// In the order of the automation option types.
enum class Kind : int {
  Int = 0,
  Real = 1,
  String = 2,
  StringList = 3,
  Logical = 4,
  Utf8String = 5,
  Utf8StringList = 6,
  ReorderSelList = 7,
};

/// One value of an option, as a level holds it. Only the members of its kind count.
struct Value {
  Kind kind = Kind::Int;
  int integer = 0;
  double real = 0;
  bool logical = false;
  std::string text;                ///< String and Utf8String, as UTF-8.
  std::vector<std::string> items;  ///< The three list kinds.
  /// A selection list's, one per item; nothing until a selection is stored.
  std::optional<std::vector<bool>> selection;

  friend bool operator==(const Value&, const Value&) = default;
};

/// Checks a value that is about to be recorded, and raises to reject it.
using Validator = std::function<void(const YOXT_value& value)>;

struct OptionDefinition {
  std::string name;
  Kind kind = Kind::Int;
  int scope = YOXT_SCOPE_SESSION;
  Validator validator;  ///< Empty for none.
  Value shipped;        ///< Of `kind`; a value of another kind counts as the kind's empty one.
};

/// The word for a kind in messages and files: "int", "string_list", "list_sel_reorder_value".
YOXT_API const char* KindWord(Kind kind);

}  // namespace Zanth::YOXT

/// Defines or redefines an option. Values that the levels already hold for its name, also from
/// files read before, count from now on.
YOXT_API void YOXT_define_option(const Zanth::YOXT::OptionDefinition& definition);
/// Forgets the option's definition; the levels keep what they hold for the name.
YOXT_API void YOXT_undefine_option(const char* name);

/// Gives a level from Package to User its file, and reads it in place of what the level held. A
/// file that is missing leaves the level empty; one that is malformed is logged, leaves the level
/// empty and makes it not writeable. `read_only` keeps the level from ever being saved.
YOXT_API void YOXT_set_level_file(int level, const char* path, bool read_only);
/// Whether the level holds values: Shipped, and any level that has a file.
YOXT_API bool YOXT__is_level_defined(int level);
/// Whether the level can be saved: it has a file that this user may write or make, that was not
/// malformed when it was read, and that the host has not made read-only.
YOXT_API bool YOXT_is_level_writeable(int level);
YOXT_API bool YOXT_is_level_locked_by_default(int level);
/// Ignored for Shipped and for an undefined level. It reaches the file with the next save.
YOXT_API void YOXT_set_level_locked_by_default(int level, bool locked);

/// Writes the level's file, with every value, lock and comment that it holds, also those of
/// options that this process has not defined. The write is atomic: on failure the file is as it
/// was. Raises YOXT_ERROR_NOT_WRITEABLE or YOXT_ERROR_WRITE_FAILED.
YOXT_API void YOXT__save_values_xml(int level);

/// Reads a drafting-standard file into the level, replacing what the level holds for each option
/// that the file names. It neither saves the level nor checks its writeability or locks. Answers
/// 0, or YOXT_ERROR_MALFORMED or YOXT_ERROR_BAD_LEVEL, with nothing changed; a failure is logged
/// unless `quiet`.
YOXT_API int YOXT_load_drft_standard_dpv_file(const char* filename, int level, bool quiet);
/// Writes what the level holds to a drafting-standard file, atomically. Raises
/// YOXT_ERROR_WRITE_FAILED.
YOXT_API void YOXT_save_drft_standard_dpv_file(const char* filename, int level);

namespace Zanth {

/// The drafting standard of a level is the host's: it refreshes it when told.
class YOXT_API YOXTDraftingStandardManager {
 public:
  using Hook = std::function<void(int level)>;
  /// Replaces the host's hook; an empty one removes it.
  static void SetPopulateHook(Hook hook);
  /// Runs the host's hook with the level; nothing without one.
  static void PopulateDraftingStandard(int level);
};

}  // namespace Zanth
