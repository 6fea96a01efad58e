#include "qelutils/core/object_types.h"

#include <cstring>
#include <string>

#include "korv/l10n.h"
#include "korv/storage.h"

namespace Zanth::Containers {
namespace {

constexpr int kCapacityStep = 100;

struct DefaultEntry {
  int kind;
  int type;
  bool requested;
  const char* name;
};

// The type numbers of objects are the application's object type codes; the three other kinds
// carry pseudo types.
constexpr DefaultEntry kDefaults[] = {
    {OBJTYP_EXPRESSIONS, -23, true, "Expression"},
    {OBJTYP_FEATURES, -22, true, "Feature"},
    {OBJTYP_COMPONENTS, -21, true, "##34Component"},
    {OBJTYP_TYPE_AND_SUBTYPE, 64, false, "Reference Set"},
    {OBJTYP_TYPE_AND_SUBTYPE, 134, false, "Sketch"},
    {OBJTYP_TYPE_AND_SUBTYPE, 70, false, "Solid Body"},
    {OBJTYP_TYPE_AND_SUBTYPE, 139, false, "Facet Body"},
    {OBJTYP_TYPE_AND_SUBTYPE, 62, false, "Drawing"},
    {OBJTYP_TYPE_AND_SUBTYPE, 60, false, "##30View"},
    {OBJTYP_TYPE_AND_SUBTYPE, 3, false, "##65Line"},
    {OBJTYP_TYPE_AND_SUBTYPE, 5, false, "Circle"},
    {OBJTYP_TYPE_AND_SUBTYPE, 6, false, "##12Conic"},
    {OBJTYP_TYPE_AND_SUBTYPE, 9, false, "##24Spline"},
    {OBJTYP_TYPE_AND_SUBTYPE, 2, false, "##216Point"},
    {OBJTYP_TYPE_AND_SUBTYPE, 45, false, "Coordinate System"},
    {OBJTYP_TYPE_AND_SUBTYPE, 220, false, "Routing Control Point"},
    {OBJTYP_TYPE_AND_SUBTYPE, 221, false, "##14Port"},
    {OBJTYP_TYPE_AND_SUBTYPE, 222, false, "Segment"},
    {OBJTYP_TYPE_AND_SUBTYPE, 225, false, "Part Anchor"},
};

void SetName(OBJTYP_entry_s& entry, const char* name) {
  if (name == nullptr) {
    SM_free(entry.name);
    entry.name = nullptr;
    return;
  }
  // The text may lie in the buffer that is about to be resized.
  const std::string shown = nat110(name);
  entry.name = static_cast<char*>(SM_realloc_persistent(entry.name, shown.size() + 1));
  std::memcpy(entry.name, shown.c_str(), shown.size() + 1);
}

}  // namespace
}  // namespace Zanth::Containers

namespace C = Zanth::Containers;

OBJTYP_set_s* OBJTYP_create_set() {
  return static_cast<OBJTYP_set_s*>(SM_calloc_persistent(1, sizeof(OBJTYP_set_s)));
}

OBJTYP_entry_s* OBJTYP_create_entry() {
  return static_cast<OBJTYP_entry_s*>(SM_calloc_persistent(1, sizeof(OBJTYP_entry_s)));
}

OBJTYP_entry_s* OBJTYP_set_entry_values(OBJTYP_entry_s* entry, int kind, int type, int subtype,
                                        bool requested, const char* name) {
  entry->kind = kind;
  entry->type = type;
  entry->subtype = subtype;
  entry->requested = requested;
  C::SetName(*entry, name);
  return entry;
}

OBJTYP_entry_s* OBJTYP_ask_entry_values(OBJTYP_entry_s* entry, int* kind, int* type, int* subtype,
                                        bool* requested, char** name) {
  *kind = entry->kind;
  *type = entry->type;
  *subtype = entry->subtype;
  *requested = entry->requested;
  *name = entry->name;
  return entry;
}

void OBJTYP_ask_entry_type(OBJTYP_entry_s* entry, int* type, int* subtype) {
  *type = entry->type;
  *subtype = entry->subtype;
}

char* OBJTYP_ask_entry_name(OBJTYP_entry_s* entry) { return entry->name; }
bool OBJTYP_ask_entry_requested(OBJTYP_entry_s* entry) { return entry->requested; }
void OBJTYP_set_entry_requested(OBJTYP_entry_s* entry, bool requested) {
  entry->requested = requested;
}

OBJTYP_set_s* OBJTYP_add_entry(OBJTYP_entry_s* entry, OBJTYP_set_s* set) {
  if (set->count >= set->capacity) {
    set->capacity += C::kCapacityStep;
    set->entries = static_cast<OBJTYP_entry_s**>(
        SM_realloc_persistent(set->entries, set->capacity * sizeof(OBJTYP_entry_s*)));
  }
  set->entries[set->count++] = entry;
  return set;
}

int OBJTYP_ask_num_entries(OBJTYP_set_s* set) { return set->count; }

OBJTYP_entry_s* OBJTYP_ask_nth_entry(OBJTYP_set_s* set, int n) {
  return n < set->count ? set->entries[n] : nullptr;
}

char* OBJTYP_ask_nth_name(OBJTYP_set_s* set, int n) { return set->entries[n]->name; }
bool OBJTYP_ask_nth_requested(OBJTYP_set_s* set, int n) { return set->entries[n]->requested; }
void OBJTYP_set_nth_requested(OBJTYP_set_s* set, int n, bool requested) {
  set->entries[n]->requested = requested;
}

OBJTYP_entry_s* OBJTYP_copy_entry(OBJTYP_entry_s* entry) {
  return OBJTYP_set_entry_values(OBJTYP_create_entry(), entry->kind, entry->type, entry->subtype,
                                 entry->requested, entry->name);
}

OBJTYP_set_s* OBJTYP_copy_set(OBJTYP_set_s* set) {
  OBJTYP_set_s* copy = OBJTYP_create_set();
  for (int i = 0; i < set->count; ++i) OBJTYP_add_entry(OBJTYP_copy_entry(set->entries[i]), copy);
  return copy;
}

OBJTYP_set_s* OBJTYP_clear_set(OBJTYP_set_s* set) {
  for (int i = 0; i < set->count; ++i) set->entries[i] = OBJTYP_delete_entry(set->entries[i]);
  set->count = 0;
  return set;
}

OBJTYP_entry_s* OBJTYP_delete_entry(OBJTYP_entry_s* entry) {
  if (entry != nullptr) SM_free(entry->name);
  SM_free(entry);
  return nullptr;
}

OBJTYP_set_s* OBJTYP_delete_set(OBJTYP_set_s* set) {
  OBJTYP_clear_set(set);
  SM_free(set->entries);
  SM_free(set);
  return nullptr;
}

OBJTYP_set_s* OBJTYP_set_default_requested(unsigned int /*mask*/, OBJTYP_set_s* set) {
  set = set != nullptr ? OBJTYP_clear_set(set) : OBJTYP_create_set();
  for (const C::DefaultEntry& row : C::kDefaults) {
    OBJTYP_add_entry(OBJTYP_set_entry_values(OBJTYP_create_entry(), row.kind, row.type, 0,
                                             row.requested, row.name),
                     set);
  }
  return set;
}
