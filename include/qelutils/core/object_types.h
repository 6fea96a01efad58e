// Object-type filter sets: ordered lists of categories of things in a part (expressions, features,
// components, objects of one type and subtype), each with a display name and a *requested* flag
// that a caller switches on for the categories it wants.
//
//   OBJTYP_set_s* choice = OBJTYP_set_default_requested(0, nullptr);
//   OBJTYP_set_nth_requested(choice, 5, true);  // solid bodies too
//   OBJTYP_delete_set(choice);
//
// Sets and entries are persistent blocks of the storage manager. A set owns its entries and an
// entry its name. Nothing is checked: null arguments and positions outside a set are the caller's
// obligation, except that OBJTYP_ask_nth_entry answers null beyond the end.
#pragma once

#include "qelutils/export.h"

enum OBJTYP_kind_e : int {
  OBJTYP_EXPRESSIONS = 1,
  OBJTYP_COMPONENTS = 2,
  OBJTYP_FEATURES = 3,
  OBJTYP_TYPE_AND_SUBTYPE = 4,  ///< Objects of the entry's type and subtype.
};

struct OBJTYP_entry_s {
  int kind;  ///< One of OBJTYP_kind_e.
  int type;
  int subtype;
  bool requested;
  char* name;  ///< Null until set.
};

/// Entries keep the order in which they were added.
struct OBJTYP_set_s {
  int count;
  int capacity;  ///< Grows by 100 entries at a time.
  OBJTYP_entry_s** entries;
};

QELUTILS_API OBJTYP_set_s* OBJTYP_create_set();
QELUTILS_API OBJTYP_entry_s* OBJTYP_create_entry();
/// Stores a copy of the text that `name` shows, without a message reference "##<number>" that it
/// may begin with. `name` may be the entry's own name; a null name stays null. Answers the entry.
QELUTILS_API OBJTYP_entry_s* OBJTYP_set_entry_values(OBJTYP_entry_s* entry, int kind, int type,
                                                     int subtype, bool requested, const char* name);
/// `*name` receives the entry's own text.
QELUTILS_API OBJTYP_entry_s* OBJTYP_ask_entry_values(OBJTYP_entry_s* entry, int* kind, int* type,
                                                     int* subtype, bool* requested, char** name);
QELUTILS_API void OBJTYP_ask_entry_type(OBJTYP_entry_s* entry, int* type, int* subtype);
QELUTILS_API char* OBJTYP_ask_entry_name(OBJTYP_entry_s* entry);
QELUTILS_API bool OBJTYP_ask_entry_requested(OBJTYP_entry_s* entry);
QELUTILS_API void OBJTYP_set_entry_requested(OBJTYP_entry_s* entry, bool requested);

/// Appends the entry, which the set takes over. Answers the set.
QELUTILS_API OBJTYP_set_s* OBJTYP_add_entry(OBJTYP_entry_s* entry, OBJTYP_set_s* set);
QELUTILS_API int OBJTYP_ask_num_entries(OBJTYP_set_s* set);
/// The entry at `n`, counted from 0; null when `n` is not below the count.
QELUTILS_API OBJTYP_entry_s* OBJTYP_ask_nth_entry(OBJTYP_set_s* set, int n);
/// For these three, `n` must lie within the set.
QELUTILS_API char* OBJTYP_ask_nth_name(OBJTYP_set_s* set, int n);
QELUTILS_API bool OBJTYP_ask_nth_requested(OBJTYP_set_s* set, int n);
QELUTILS_API void OBJTYP_set_nth_requested(OBJTYP_set_s* set, int n, bool requested);

QELUTILS_API OBJTYP_entry_s* OBJTYP_copy_entry(OBJTYP_entry_s* entry);
QELUTILS_API OBJTYP_set_s* OBJTYP_copy_set(OBJTYP_set_s* set);
/// Deletes every entry; the set keeps its capacity.
QELUTILS_API OBJTYP_set_s* OBJTYP_clear_set(OBJTYP_set_s* set);
/// Answer null.
QELUTILS_API OBJTYP_entry_s* OBJTYP_delete_entry(OBJTYP_entry_s* entry);
QELUTILS_API OBJTYP_set_s* OBJTYP_delete_set(OBJTYP_set_s* set);

/// Empties `set`, or makes a new one when it is null, and fills it with the nineteen default
/// categories: expressions, features and components requested, the kinds of object not. `mask` is
/// not used.
QELUTILS_API OBJTYP_set_s* OBJTYP_set_default_requested(unsigned int mask, OBJTYP_set_s* set);
