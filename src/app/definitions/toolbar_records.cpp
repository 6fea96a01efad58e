/*
 * Allocates and fills the records that a toolbar is made of, and translates style names to numbers
 * and back. Toolbars, items, item data and copied strings come from one shared memory area,
 * created on first use; the definition block that depends on a toolbar's type is allocated
 * separately as persistent storage. `TBR__set_toolbar_deftype` keeps that block in step with the
 * type, so the type should be changed through it. An item gets the data block for its kind when it
 * is allocated, and later code picks the union member by that kind.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "definitions/toolbar_internals.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/numbers.h"
#include "korv/storage.h"
#include "korv/unicode.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "tbr_errors";

namespace Zanth::Toolbars {
namespace {

// Marks the area as not created yet; any other value is taken as the number of an existing area.
constexpr int kAreaNotCreated = -2;
constexpr std::size_t kAreaSize = 4096;
// The entries by which an on/off list grows whenever it is full.
constexpr std::int32_t kOnOffGrowth = 6;

constinit int g_area = kAreaNotCreated;

// In this and the following three tables the position of a name is the number of its style, so the
// order must not change and new names belong at the end.
constexpr const char* kCascadeStyles[] = {"AS_POPUP_MENU", "PALETTE"};
// The reverse order of the cascade styles: "PALETTE" is 0 here and 1 there. The tables cannot be
// shared.
constexpr const char* kDropdownStyles[] = {"PALETTE", "AS_POPUP_MENU"};
constexpr const char* kGroupStyles[] = {"DEFAULT", "FLOWLAYOUT"};
constexpr const char* kGalleryStyles[] = {
    "SMALL_IMAGE",
    "SMALL_IMAGE_AND_TEXT",
    "MEDIUM_IMAGE",
    "MEDIUM_IMAGE_AND_TEXT",
    "LARGE_IMAGE",
    "LARGE_IMAGE_AND_TEXT_BELOW",
    "SMALL_IMAGE_INPLACE_SMALL_IMAGE_AND_TEXT_INPOPUP",
    "SMALL_IMAGE_INPLACE_MEDIUM_IMAGE_AND_TEXT_INPOPUP",
    "SMALL_IMAGE_INPLACE_LARGE_IMAGE_AND_TEXT_BELOW_INPOPUP",
    "MEDIUM_IMAGE_INPLACE_SMALL_IMAGE_AND_TEXT_INPOPUP",
    "MEDIUM_IMAGE_INPLACE_MEDIUM_IMAGE_AND_TEXT_INPOPUP",
    "MEDIUM_IMAGE_INPLACE_LARGE_IMAGE_AND_TEXT_BELOW_INPOPUP",
};

// Number and control flag together select a name; the number alone does not tell whether the style
// has a control.
struct RibbonStyle {
  std::int32_t number;  ///< Size 0, 8, 16 or 24, plus the variant.
  bool control;
  const char* name;
};

/// Where a number has several names on one side, the first is the one that a lookup answers.
constexpr RibbonStyle kRibbonStyles[] = {
    {0, false, "SMALL_IMAGE_AND_TEXT"},
    {0, true, "SMALL_IMAGE_AND_TEXT_AND_CONTROL"},
    {1, false, "SMALL_IMAGE"},
    {1, true, "SMALL_IMAGE_AND_CONTROL"},
    {2, false, "SMALL_TEXT"},
    {2, true, "SMALL_TEXT_AND_CONTROL"},
    {3, true, "SMALL_CONTROL_ONLY"},
    {4, false, "ALWAYS_SMALL_IMAGE_AND_TEXT"},
    {4, true, "ALWAYS_SMALL_IMAGE_AND_TEXT_AND_CONTROL"},
    {5, true, "ALWAYS_SMALL_IMAGE_AND_CONTROL"},
    {6, true, "ALWAYS_SMALL_TEXT_AND_CONTROL"},
    {7, true, "ALWAYS_SMALL_CONTROL_ONLY"},
    {8, false, "MEDIUM_IMAGE_AND_TEXT"},
    {8, true, "MEDIUM_IMAGE_AND_TEXT_AND_CONTROL"},
    {9, false, "MEDIUM_IMAGE"},
    {9, true, "MEDIUM_IMAGE_AND_CONTROL"},
    {10, false, "MEDIUM_TEXT"},
    {10, true, "MEDIUM_TEXT_AND_CONTROL"},
    {11, true, "MEDIUM_CONTROL_ONLY"},
    {12, false, "ALWAYS_MEDIUM_IMAGE_AND_TEXT"},
    {12, true, "ALWAYS_MEDIUM_IMAGE_AND_TEXT_AND_CONTROL"},
    {13, true, "ALWAYS_MEDIUM_IMAGE_AND_CONTROL"},
    {14, true, "ALWAYS_MEDIUM_TEXT_AND_CONTROL"},
    {15, true, "ALWAYS_MEDIUM_CONTROL_ONLY"},
    {16, false, "LARGE_IMAGE"},
    {16, false, "LARGE_IMAGE_AND_TEXT"},
    {16, true, "LARGE_IMAGE_AND_TEXT_AND_CONTROL"},
    {17, false, "LARGE_IMAGE_WITHOUT_TEXT"},
    {17, true, "LARGE_IMAGE_AND_CONTROL"},
    {18, false, "LARGE_TEXT"},
    {18, true, "LARGE_TEXT_AND_CONTROL"},
    {19, true, "LARGE_CONTROL_ONLY"},
    {20, false, "ALWAYS_LARGE_IMAGE"},
    {20, false, "ALWAYS_LARGE_IMAGE_AND_TEXT"},
    {20, true, "ALWAYS_LARGE_IMAGE_AND_TEXT_AND_CONTROL"},
    {21, false, "ALWAYS_LARGE_IMAGE_WITHOUT_TEXT"},
    {21, true, "ALWAYS_LARGE_IMAGE_AND_CONTROL"},
    {22, false, "ALWAYS_LARGE_TEXT"},
    {22, true, "ALWAYS_LARGE_TEXT_AND_CONTROL"},
    {23, true, "ALWAYS_LARGE_CONTROL_ONLY"},
    {24, false, "EXTRA_LARGE_IMAGE_AND_TEXT"},
    {24, true, "EXTRA_LARGE_IMAGE_AND_TEXT_AND_CONTROL"},
    {25, false, "EXTRA_LARGE_IMAGE"},
    {25, false, "EXTRA_LARGE_IMAGE_WITHOUT_TEXT"},
    {25, true, "EXTRA_LARGE_IMAGE_AND_CONTROL"},
    {26, false, "EXTRA_LARGE_TEXT"},
    {26, true, "EXTRA_LARGE_TEXT_AND_CONTROL"},
    {27, true, "EXTRA_LARGE_CONTROL_ONLY"},
    {28, false, "ALWAYS_EXTRA_LARGE_IMAGE_AND_TEXT"},
    {28, true, "ALWAYS_EXTRA_LARGE_IMAGE_AND_TEXT_AND_CONTROL"},
    {29, false, "ALWAYS_EXTRA_LARGE_IMAGE"},
    {29, false, "ALWAYS_EXTRA_LARGE_IMAGE_WITHOUT_TEXT"},
    {29, true, "ALWAYS_EXTRA_LARGE_IMAGE_AND_CONTROL"},
    {30, false, "ALWAYS_EXTRA_LARGE_TEXT"},
    {30, true, "ALWAYS_EXTRA_LARGE_TEXT_AND_CONTROL"},
    {31, true, "ALWAYS_EXTRA_LARGE_CONTROL_ONLY"},
};
// Catches a row lost or added by accident when the table is edited.
static_assert(std::size(kRibbonStyles) == 56);

// Every block starts zeroed, so callers set only the fields whose initial value is not zero or
// null.
template <class Block>
Block* NewBlock() {
  return static_cast<Block*>(SM_calloc_in_area(TBR__ask_sm_area(), 1, sizeof(Block)));
}

// Takes its storage outside the toolbar area, because `TBR__deallocate_toolbar_subdata` releases
// these blocks one by one when the type changes.
template <class Block>
Block* NewPersistentBlock(Block defaults) {
  auto* block = static_cast<Block*>(SM_calloc_persistent(1, sizeof(Block)));
  *block = defaults;
  return block;
}

// Picks the block that matches the item's kind. A new kind needs a case here if its data is more
// than a single integer; otherwise code that reads a larger union member would run past the block.
void* NewItemData(TBR__item_type_t kind) {
  switch (kind) {
    case TBR__BUTTON:
    case TBR__TOGGLE:
    case TBR__CASCADE:
    case TBR__DROPDOWN:
    case TBR__GROUP:
    case TBR__GALLERY: {
      auto* action = NewBlock<TBR__action_data_s>();
      action->reserved_4 = 1;
      // Not bound until `TBR__add_action` or `AddOnOff` sets another class and code.
      action->binding_class = TBR__BINDING_CLASS_NONE;
      action->binding_code = TBR__BINDING_CODE_NONE;
      return action;
    }
    case TBR__SEPARATOR:
      // A separator has no data, so the union must not be followed for it.
      return nullptr;
    case TBR__EDIT: {
      auto* edit = NewBlock<TBR__edit_data_s>();
      // Zero would look like a real id, so the field starts at -1.
      edit->id = -1;
      return edit;
    }
    case TBR__COMBOBOX:
    case TBR__COMBODROPDOWN:
      return NewBlock<TBR__value_data_s>();
    case TBR__OPTIONMENU:
    case TBR__BEGIN_CASCADE:
    case TBR__BEGIN_DROPDOWN:
    case TBR__BEGIN_GROUP:
    case TBR__BEGIN_GALLERY:
    case TBR__CONTEXT_CASCADE:
    case TBR__CONTEXT_DROPDOWN:
    case TBR__CONTEXT_GROUP:
    case TBR__BEGIN_RECENTLY_USED:
      return NewBlock<TBR__container_data_s>();
    default:
      return NewBlock<std::int32_t>();
  }
}

bool StartsExpanded(TBR__item_type_t kind) {
  switch (kind) {
    case TBR__BEGIN_GROUP:
    case TBR__BEGIN_GALLERY:
    case TBR__CONTEXT_GROUP:
    case TBR__BEGIN_RECENTLY_USED:
    case TBR__GROUP:
    case TBR__GALLERY:
    case TBR__DYNAMIC_GROUP:
    case TBR__DYNAMIC_GALLERY:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The view need not be terminated; the copy is always given its own terminator, for which the
// extra byte is reserved. Empty text gives an allocated empty string, not null.
char* CopyInArea(std::string_view text) {
  auto* copy = static_cast<char*>(SM_alloc_in_area(TBR__ask_sm_area(), text.size() + 1));
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// Null stays null, so optional texts can be copied without a test.
char* CopyInArea(const char* text) {
  return text != nullptr ? CopyInArea(std::string_view(text)) : nullptr;
}

void ReplaceText(char*& field, std::string_view text) {
  // The old text goes before the new one is copied, so `text` must not point into `field`.
  SM_free(field);
  field = CopyInArea(text);
}

std::string Cut(std::string_view text, std::size_t max_bytes, std::size_t max_chars) {
  return std::string(Unicode::Head(text, max_bytes, max_chars));
}

// An empty result means no text or no readable number, which keeps a written 0 apart from a
// missing value.
std::optional<int> ReadInteger(const char* text) {
  int value = 0;
  if (text == nullptr || !Numbers::ScanInt(text, &value)) return std::nullopt;
  return value;
}

// The answer is the position in the table, after an exact, case-sensitive comparison. In the
// gallery table "LARGE_IMAGE" gives 4.
std::optional<int> FindStyle(std::span<const char* const> names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}

std::span<const char* const> CascadeStyles() { return kCascadeStyles; }
std::span<const char* const> DropdownStyles() { return kDropdownStyles; }
std::span<const char* const> GroupStyles() { return kGroupStyles; }
std::span<const char* const> GalleryStyles() { return kGalleryStyles; }

// The control flag of the row is not part of the answer: "SMALL_IMAGE" and
// "SMALL_IMAGE_AND_CONTROL" both give 1.
std::optional<int> FindRibbonStyle(std::string_view name) {
  const auto* found = std::ranges::find(kRibbonStyles, name, &RibbonStyle::name);
  if (found == std::end(kRibbonStyles)) return std::nullopt;
  return found->number;
}

// Reaches the column count without asking for the type, which works only while that count is the
// first field of all four blocks. The answer is null for a toolbar without a definition block.
std::int32_t* ColumnsOf(TBR__toolbar_s* toolbar) {
  // Every definition block starts with its columns.
  static_assert(
      offsetof(TBR__cascade_data_s, columns) == 0 && offsetof(TBR__dropdown_data_s, columns) == 0 &&
      offsetof(TBR__group_data_s, columns) == 0 && offsetof(TBR__gallery_data_s, columns) == 0);
  return static_cast<std::int32_t*>(toolbar->deftype_data.any);
}

bool IsHidden(const TBR__item_s* item) { return (item->flags & TBR__ITEM_HIDDEN) != 0; }

}  // namespace Zanth::Toolbars

using namespace Zanth::Toolbars;

int TBR__ask_sm_area() {
  // Created by whichever allocation comes first, so no start-up call is required before records
  // are made.
  if (g_area == kAreaNotCreated) g_area = SM_create_area("Toolbar Area", kAreaSize);
  return g_area;
}

void TBR__create_sm_area() { TBR__ask_sm_area(); }

TBR__toolbar_s* TBR__allocate_toolbar(const char* file_name) {
  auto* toolbar = NewBlock<TBR__toolbar_s>();
  // The record holds its own copy of the name, so the caller may release its string.
  toolbar->file_name = CopyInArea(file_name);
  return toolbar;
}

TBR__item_s* TBR__alloc_item(TBR__item_type_t kind, TBR__toolbar_s* toolbar, TBR__origin_t origin) {
  auto* item = NewBlock<TBR__item_s>();
  item->kind = kind;
  item->ribbon_style = TBR__DEFAULT_RIBBON_STYLE;
  item->origin = origin;
  // Groups, galleries and recently-used lists start open; all other kinds start collapsed.
  item->collapsed = StartsExpanded(kind) ? 0 : 1;
  item->data.any = NewItemData(kind);
  Zanth::UString directory;
  // The directory is recorded only for items of directory origin whose toolbar is known and whose
  // path can be split. Otherwise the field keeps the null of the zeroed block.
  if (origin == TBR__ORIGIN_DIRECTORY && toolbar != nullptr &&
      CFI_ask_directory(toolbar->file_name, &directory) == 0) {
    item->directory = CopyInArea(directory.view());
  }
  return item;
}

void TBR__allocate_toolbar_subdata(TBR__toolbar_s* toolbar) {
  // An existing block is kept with its values, so repeated calls do no harm.
  if (toolbar == nullptr || toolbar->deftype_data.any != nullptr) return;
  auto& data = toolbar->deftype_data;
  switch (toolbar->deftype) {
    case TBR__DEF_CASCADE:
    case TBR__DEF_CASCADE_FILE:
    case TBR__DEF_CONTEXT_CASCADE:
      data.cascade = NewPersistentBlock<TBR__cascade_data_s>({});
      break;
    case TBR__DEF_DROPDOWN:
    case TBR__DEF_DROPDOWN_FILE:
    case TBR__DEF_CONTEXT_DROPDOWN:
      data.dropdown = NewPersistentBlock<TBR__dropdown_data_s>({});
      break;
    case TBR__DEF_GROUP:
    case TBR__DEF_GROUP_FILE:
    case TBR__DEF_CONTEXT_GROUP:
      data.group = NewPersistentBlock<TBR__group_data_s>({});
      break;
    case TBR__DEF_GALLERY:
    case TBR__DEF_GALLERY_FILE:
    case TBR__DEF_RECENTLY_USED:
      // The in-ribbon column count starts at -1 because 0 is an ordinary value for it; the
      // reader's check resets to the same number.
      data.gallery = NewPersistentBlock<TBR__gallery_data_s>({.columns_in_ribbon = -1});
      break;
    default:
      break;
  }
}

void TBR__deallocate_toolbar_subdata(TBR__toolbar_s* toolbar) {
  if (toolbar == nullptr) return;
  SM_free(toolbar->deftype_data.any);
  // Must be cleared, or the next allocation would take the released block for an existing one.
  toolbar->deftype_data.any = nullptr;
}

void TBR__set_toolbar_deftype(TBR__toolbar_s* toolbar, TBR__deftype_t kind) {
  // Setting the type that the toolbar already has leaves its definition block and the values in it
  // untouched.
  if (toolbar == nullptr || toolbar->deftype == kind) return;
  // The order matters: the old block has to go before a new one can be made, and the new type must
  // be stored first because it selects the block.
  TBR__deallocate_toolbar_subdata(toolbar);
  toolbar->deftype = kind;
  TBR__allocate_toolbar_subdata(toolbar);
}

void TBR__set_toolbar_origin(TBR__toolbar_s* toolbar, TBR__origin_t origin) {
  // Null is tested once more, so the return does not depend on what the check answers.
  if (!Zanth::Error::Check(toolbar != nullptr, "toolbar_def != 0", kSourceName, __LINE__) ||
      toolbar == nullptr)
    return;
  // The bits are added, not replaced: a toolbar read from the application and then from the user
  // carries 2 | 4 = 6.
  toolbar->origin_flags |= origin == TBR__ORIGIN_APPLICATION ? 2
                           : origin == TBR__ORIGIN_USER      ? 4
                                                             : 8;
}

void TBR__add_action(TBR__item_s* item) {
  if (!Zanth::Error::Check(item != nullptr, "item_def != 0", kSourceName, __LINE__) ||
      item == nullptr)
    return;
  // Other kinds are ignored without a message, and so is a button that has no action text.
  if (item->kind != TBR__BUTTON) return;
  TBR__action_data_s* action = item->data.action;
  if (!Zanth::Error::Check(action != nullptr, "button_ptr != 0", kSourceName, __LINE__) ||
      action == nullptr)
    return;
  if (action->action == nullptr) return;
  action->binding_class = TBR__BINDING_CLASS_ACTION;
  action->binding_code = TBR__BINDING_CODE_ACTION;
}

// Number and flag must both match, and the first row wins: 16 without control gives "LARGE_IMAGE",
// not "LARGE_IMAGE_AND_TEXT". A pair without a row, such as 5 without control, gives null.
const char* TBR__get_ribbon_style_token(int style, bool with_control) {
  for (const RibbonStyle& row : kRibbonStyles) {
    if (row.number == style && row.control == with_control) return row.name;
  }
  return nullptr;
}

namespace Zanth::Toolbars {

// Appends one name with its wanted state to the action's list. The first call creates the list and
// changes the binding from none or action to on/off.
void AddOnOff(TBR__action_data_s* action, const char* name, bool on) {
  TBR__on_off_list_s*& list = action->on_off;
  if (list == nullptr) {
    list = NewBlock<TBR__on_off_list_s>();
    // `last` is an index and not a count, so an empty list has -1.
    list->last = -1;
    action->binding_class = TBR__BINDING_CLASS_ON_OFF;
    action->binding_code = TBR__BINDING_CODE_ON_OFF;
  }
  // True at once for a new list, with -1 + 1 >= 0, which makes room for 6 entries. The seventh
  // entry finds 5 + 1 >= 6 and grows the list to 12.
  if (list->last + 1 >= list->capacity) {
    const std::int32_t capacity = list->capacity + kOnOffGrowth;
    const int area = TBR__ask_sm_area();
    list->states = static_cast<std::uint8_t*>(SM_realloc_in_area(area, list->states, capacity));
    list->names =
        static_cast<char**>(SM_realloc_in_area(area, list->names, capacity * sizeof(char*)));
    // The new slots run from the old capacity to the new one, so the stored capacity may be
    // updated only after both fills. Unused slots hold state 1 and a null name.
    std::fill(list->states + list->capacity, list->states + capacity, std::uint8_t{1});
    std::fill(list->names + list->capacity, list->names + capacity, nullptr);
    list->capacity = capacity;
  }
  // Both arrays are written at the same index, which keeps a name and its state together.
  ++list->last;
  list->states[list->last] = on ? 1 : 0;
  list->names[list->last] = CopyInArea(name);
}

}  // namespace Zanth::Toolbars
