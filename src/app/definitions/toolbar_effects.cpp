// What each accepted keyword of a toolbar file does to the records.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "definitions/toolbar_reading.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/format.h"
#include "korv/l10n.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "korv/unicode.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "tbr_utils";

namespace Zanth::Toolbars {
namespace {

// Bounds the "at Line ... in File ..." text of the dialog in TBR__undef_env_var_error, where a
// long file name could otherwise stretch it.
constexpr std::size_t kEnvironmentLineBytes = 400;
constexpr std::string_view kParameterSeparator = "@@";

using Effect = Outcome (*)(Level& level, const TBR__keyword_row_s& row);

// Null when nothing follows the keyword on its line, so an effect must test it before use. The
// characters belong to the reader; whatever a record keeps of them is copied.
const char* Text(const Level& level) { return level.read.reader.rest; }

TBR__line_reader_t& Reader(Level& level) { return level.read.reader; }

// For keywords whose missing text is worth a message. Item keywords fail without one, and LABEL,
// BITMAP and MESSAGE accept a missing text silently.
Outcome NoText(Level& level, const char* keyword) {
  ShowSyntaxError(Reader(level), Reader(level).file_name,
                  Format(nat110("No text supplied after keyword %s."), keyword));
  return Outcome::Failed;
}

std::string_view TBR__strip_message_number(std::string_view text) {
  // The bounds test comes first, so a text as short as "##" can be probed at 2, 3 and 4.
  auto digit = [&](std::size_t at) { return at < text.size() && Unicode::IsAsciiDigit(text[at]); };
  // A number needs at least two digits, and at most three are removed: "##12Open" and "##123Open"
  // both give "Open", "##1234" gives "4", and "##1Open" stays whole.
  if (!text.starts_with("##") || !digit(2) || !digit(3)) return text;
  return text.substr(digit(4) ? 5 : 4);
}

/// `text`, without any message number, in the file's catalogue under `key`; in the toolbar area.
char* Localized(Level& level, const std::string& key, const char* text) {
  const TBR_registered_functions_t* functions = level.read.functions;
  const std::string fallback(TBR__strip_message_number(text));
  return CopyInArea(System::L10N::Localize(Reader(level).file_name, key.c_str(), fallback.c_str(),
                                           "",
                                           functions != nullptr ? functions->localize : nullptr));
}

void SetLocalized(Level& level, char*& field, const std::string& key, const char* text) {
  // The old text goes before the new one is made, so `text` must not point into `field`. The
  // callers pass the reader's line.
  SM_free(field);
  field = Localized(level, key, text);
}

/// The key of an item's or a container's text: its name, "_" and the keyword.
std::string KeyOf(const TBR__item_s* item, const char* keyword) {
  // An item named "Open" with LABEL gives "Open_LABEL". A separator has a null name, which counts
  // as empty here because a std::string cannot be built from null.
  return std::string(item->name != nullptr ? item->name : "") + "_" + keyword;
}

/// `text` with its environment variables expanded; none when that fails or gives too long a path.
std::optional<UString> TBR__expand_path(const char* text) {
  std::optional<UString> expanded = ENV_expand_name(text);
  if (!expanded) return std::nullopt;
  // Bytes and characters are limited separately, since a path in a multi-byte encoding can meet
  // one limit and break the other. This failure is logged here; a failed expansion returns none
  // without a log entry.
  if (STR_exceeds_limits(expanded->c_str(), CFI_MAX_PATH_BYTES, CFI_MAX_PATH_CHARS)) {
    ERROR_lprintf("File path (%s) is too long", expanded->c_str());
    return std::nullopt;
  }
  return expanded;
}

/// Expands a path of the file; on failure says so and keeps it as written.
UString ExpandOrKeep(Level& level, const char* text) {
  if (std::optional<UString> expanded = TBR__expand_path(text)) return *std::move(expanded);
  // Both failures of TBR__expand_path end in this dialog, also a path that expanded well but is
  // too long. The keyword still takes effect, with the unexpanded text.
  TBR__undef_env_var_error(&Reader(level));
  return text;
}

// Action and OnOff ask this before they touch `data.action`, the part of `data` that they use for
// buttons.
bool IsButton(const TBR__item_s* item) { return item != nullptr && item->kind == TBR__BUTTON; }

/// The target of STYLE, RIBBON_STYLE and COLLAPSED: the current item, or else the container.
TBR__item_s* Target(const Level& level) {
  // Straight after BEGIN_GROUP no item is current, so the keyword describes the group itself; once
  // a BUTTON has begun, it describes the button. The result is null when there is neither.
  return level.current != nullptr ? level.current : level.container;
}

char* NextToken(Level& level) {
  char* token = nullptr;
  return TBR__get_token(&Reader(level), &token) ? token : nullptr;
}

// The toolbar.

Outcome Title(Level& level, const TBR__keyword_row_s& row) {
  if (Text(level) == nullptr) return NoText(level, row.keyword);
  // The catalogue key is the bare keyword, as a toolbar has no item name to put before it.
  SetLocalized(level, level.toolbar->title, row.keyword, Text(level));
  return Outcome::Done;
}

Outcome Version(Level& level, const TBR__keyword_row_s& row) {
  const std::optional<int> version = ReadInteger(Text(level));
  // This also catches text that does not start with a number, or whose number does not fit an int,
  // not just a missing text.
  if (!version) {
    ShowSyntaxError(Reader(level), Reader(level).file_name,
                    Format(nat110("No text supplied after keyword %s. Assuming Version %d."),
                           row.keyword, kLatestVersion));
    return Outcome::Failed;
  }
  // Both ends are included: 160 and 170 pass, 159 and 171 do not. A refused value is stored
  // neither in the toolbar nor in the reader.
  if (*version < kOldestVersion || *version > kLatestVersion) {
    ShowSyntaxError(Reader(level), Reader(level).file_name,
                    Format(nat110("Unexpected value \"%d\" for keyword %s. Assuming Version %d"),
                           *version, row.keyword, kLatestVersion));
    return Outcome::Failed;
  }
  level.toolbar->version = *version;
  // The reader keeps its own copy beside the record's, so the two must be set together.
  Reader(level).version = *version;
  return Outcome::Done;
}

Outcome Dock(Level& level, const TBR__keyword_row_s&) {
  const TBR_registered_functions_t* functions = level.read.functions;
  // A host that registered no dock function still has its DOCK lines accepted, without effect.
  // With one, its answer decides whether the keyword fails.
  if (functions == nullptr || functions->dock == nullptr) return Outcome::Done;
  return functions->dock(level.toolbar, &Reader(level)) ? Outcome::Done : Outcome::Failed;
}

Outcome Reload(Level& level, const TBR__keyword_row_s&) {
  level.toolbar->flags |= TBR__TOOLBAR_RELOAD;
  return Outcome::Done;
}

// The member pointer picks the field, so CATEGORY and ATTACHMENT_TARGET share this code. Their
// text is stored as written, without a look in the catalogue.
template <char* TBR__toolbar_s::*field>
Outcome ToolbarText(Level& level, const TBR__keyword_row_s& row) {
  if (Text(level) == nullptr) return NoText(level, row.keyword);
  ReplaceText(level.toolbar->*field, Text(level));
  return Outcome::Done;
}

Outcome ContextTitle(Level& level, const TBR__keyword_row_s& row) {
  // The title belongs to the toolbar, so it has to come before the level's first item. A missing
  // text gives the same outcome and no message.
  if (Text(level) == nullptr || level.current != nullptr) return Outcome::Unmatched;
  // Inside a container named "File" the key is "File_CONTEXT_TITLE", elsewhere plain
  // "CONTEXT_TITLE", which keeps the titles of several containers in one file apart.
  const std::string key = level.IsContainer() ? KeyOf(level.container, row.keyword) : row.keyword;
  SetLocalized(level, level.toolbar->context_title, key, Text(level));
  return Outcome::Done;
}

// Items.

/// Appends the current item and makes a new one of `kind` current.
TBR__item_s* StartItem(Level& level, TBR__item_type_t kind, const char* name) {
  // An item joins the toolbar when the next one starts, not when its own keyword is read, so that
  // LABEL, ACTION and the like can fill it first. The last item of a level therefore stays in
  // `level.current` until AppendCurrent is called once more.
  AppendCurrent(level);
  level.current = TBR__alloc_item(kind, level.toolbar, level.read.origin);
  level.current->name = CopyInArea(name);
  return level.current;
}

template <TBR__item_type_t kind>
Outcome Item(Level& level, const TBR__keyword_row_s&) {
  // Fails before StartItem, so the previous item stays current and is not appended yet.
  if (Text(level) == nullptr) return Outcome::Failed;
  StartItem(level, kind, Text(level));
  return Outcome::Done;
}

// Starts the item, then asks the host for its content in one of two ways: an id, which is also
// registered, or else a plain value. Without registered functions the item keeps what
// TBR__alloc_item gave it.
Outcome Edit(Level& level, const TBR__keyword_row_s&) {
  if (Text(level) == nullptr) return Outcome::Failed;
  TBR__item_s* item = StartItem(level, TBR__EDIT, Text(level));
  const TBR_registered_functions_t* functions = level.read.functions;
  if (functions == nullptr) return Outcome::Done;
  int id = -1;
  // `edit_value` is asked both when there is no `edit_id` and when `edit_id` does not know the
  // name. The -1 in `id` is not stored in that case.
  if (functions->edit_id != nullptr && functions->edit_id(item->name, &id)) {
    item->data.edit->id = id;
    // The host receives the item before it is linked into the toolbar and before its LABEL or
    // BITMAP has been read.
    if (functions->register_edit != nullptr) functions->register_edit(id, item, level.toolbar);
  } else if (functions->edit_value != nullptr) {
    item->data.edit->value = functions->edit_value(item->name);
  }
  return Outcome::Done;
}

// `ask` names the registered function that supplies the control's value from the item's name. The
// value is null when the host registered no functions or not this one.
template <TBR__item_type_t kind, void* (*TBR_registered_functions_t::*ask)(const char*)>
Outcome Control(Level& level, const TBR__keyword_row_s&) {
  if (Text(level) == nullptr) return Outcome::Failed;
  TBR__item_s* item = StartItem(level, kind, Text(level));
  const TBR_registered_functions_t* functions = level.read.functions;
  void* value =
      functions != nullptr && functions->*ask != nullptr ? (functions->*ask)(item->name) : nullptr;
  // An option menu keeps its value in the container part of `data`, the two combo kinds in the
  // value part; using the wrong part would write through the wrong record.
  if (kind == TBR__OPTIONMENU) {
    item->data.container->value = value;
  } else {
    item->data.value->value = value;
  }
  return Outcome::Done;
}

Outcome Separator(Level& level, const TBR__keyword_row_s&) {
  StartItem(level, TBR__SEPARATOR, nullptr);
  return Outcome::Done;
}

Outcome Label(Level& level, const TBR__keyword_row_s& row) {
  if (Text(level) == nullptr) return Outcome::Done;
  // A label goes to the current item. Before a container's first item it becomes the title of the
  // level's toolbar, under the container's key; outside a container, with no item, it is dropped.
  if (TBR__item_s* item = level.current) {
    SetLocalized(level, item->label, KeyOf(item, row.keyword), Text(level));
    item->flags |= TBR__ITEM_LABEL_GIVEN;
  } else if (level.IsContainer()) {
    SetLocalized(level, level.toolbar->title, KeyOf(level.container, row.keyword), Text(level));
  }
  return Outcome::Done;
}

// Looks through the parts after the first slash; the keyword itself is not compared.
// "BITMAP/A/FIXED_WIDTH" is tried as "A" and then "FIXED_WIDTH", with case respected.
bool HasOption(std::string_view keyword, std::string_view option) {
  for (std::size_t slash = keyword.find('/'); slash != keyword.npos;) {
    // For the last option `next` is npos. The length computed from it is then huge, substr cuts it
    // at the end of the keyword, and the loop stops when `slash` takes the npos.
    const std::size_t next = keyword.find('/', slash + 1);
    if (keyword.substr(slash + 1, next - slash - 1) == option) return true;
    slash = next;
  }
  return false;
}

Outcome Bitmap(Level& level, const TBR__keyword_row_s&) {
  if (Text(level) == nullptr) return Outcome::Done;
  const UString path = ExpandOrKeep(level, Text(level));
  if (TBR__item_s* item = level.current) {
    // The options stand in the keyword as the reader found it; `row.keyword` is the table's bare
    // "BITMAP". A toolbar's own bitmap ignores them.
    if (HasOption(Reader(level).keyword, "FIXED_WIDTH")) {
      item->bitmap_options |= TBR__BITMAP_FIXED_WIDTH;
    }
    ReplaceText(item->bitmap, path.view());
    item->flags |= TBR__ITEM_BITMAP_GIVEN;
  } else {
    ReplaceText(level.toolbar->bitmap, path.view());
  }
  return Outcome::Done;
}

Outcome Action(Level& level, const TBR__keyword_row_s&) {
  if (Text(level) == nullptr || !IsButton(level.current)) return Outcome::Failed;
  // The split comes before the expansion, so environment variables are expanded in the function
  // but stay as written in the parameters.
  const auto [function, parameters] = TBR__split_action(Text(level));
  TBR__action_data_s* action = level.current->data.action;
  ReplaceText(action->action, ExpandOrKeep(level, function.c_str()).view());
  // An item can meet ACTION twice, for instance with BITMAP between. Clearing the pointer here
  // keeps a second action without parameters from inheriting those of the first, or a freed
  // pointer.
  SM_free(std::exchange(action->parameters, nullptr));
  if (!parameters.empty()) action->parameters = CopyInArea(parameters);
  return Outcome::Done;
}

Outcome Hide(Level& level, const TBR__keyword_row_s&) {
  if (level.current != nullptr) level.current->flags |= TBR__ITEM_HIDDEN;
  return Outcome::Done;
}

Outcome Style(Level& level, const TBR__keyword_row_s&) {
  TBR__item_s* target = Target(level);
  if (Text(level) == nullptr || target == nullptr) return Outcome::Unmatched;
  // FindStyle numbers a name by this list, so changing the order changes the values stored in
  // items.
  constexpr const char* kStyles[] = {"DEFAULT", "TEXTONLY_ALWAYS", "TEXTONLY_MENU",
                                     "IMAGE_AND_TEXT"};
  if (const char* token = NextToken(level)) {
    // An unknown name leaves the style as it was, and the keyword still counts as done.
    if (const std::optional<int> style = FindStyle(kStyles, token)) target->style = *style;
  }
  return Outcome::Done;
}

Outcome RibbonStyle(Level& level, const TBR__keyword_row_s&) {
  TBR__item_s* target = Target(level);
  if (Text(level) == nullptr || target == nullptr) return Outcome::Unmatched;
  // Groups, galleries and recently-used blocks accept the keyword but keep their ribbon style, and
  // the name is not even read. Dynamic groups and galleries are not among them and do take one.
  switch (target->kind) {
    case TBR__BEGIN_GROUP:
    case TBR__BEGIN_GALLERY:
    case TBR__CONTEXT_GROUP:
    case TBR__BEGIN_RECENTLY_USED:
    case TBR__GROUP:
    case TBR__GALLERY:
      return Outcome::Done;
    default:
      break;
  }
  if (const char* token = NextToken(level)) {
    if (const std::optional<int> style = FindRibbonStyle(token)) target->ribbon_style = *style;
  }
  return Outcome::Done;
}

template <bool on>
Outcome OnOff(Level& level, const TBR__keyword_row_s&) {
  if (Text(level) == nullptr || !IsButton(level.current)) return Outcome::Failed;
  // Entries are appended, so repeated ON and OFF lines of a button add up instead of replacing one
  // another.
  AddOnOff(level.current->data.action, Text(level), on);
  return Outcome::Done;
}

Outcome Message(Level& level, const TBR__keyword_row_s& row) {
  if (Text(level) == nullptr) return Outcome::Done;
  if (TBR__item_s* item = level.current) {
    SetLocalized(level, item->message, KeyOf(item, row.keyword), Text(level));
  } else {
    // A toolbar's message, unlike an item's, is not localized and is copied to persistent memory
    // instead of the toolbar area.
    SM_free(level.toolbar->message);
    level.toolbar->message = SM_string_copy_persistent(Text(level));
  }
  return Outcome::Done;
}

Outcome Collapsed(Level& level, const TBR__keyword_row_s&) {
  const char* token = NextToken(level);
  // Exactly "FALSE" expands the target. A missing word, "TRUE" and even "false" all collapse it.
  const std::uint8_t collapsed = token != nullptr && std::string_view(token) == "FALSE" ? 0 : 1;
  if (TBR__item_s* target = Target(level)) target->collapsed = collapsed;
  return Outcome::Done;
}

// Containers.

template <TBR__item_type_t kind>
Outcome Container(Level& level, const TBR__keyword_row_s& row) {
  // Makes the container an item of this level, then reads its content by a nested ReadLevel up to
  // the closing keyword. Afterwards the container is still this level's current item, so a HIDE
  // behind END_CASCADE applies to it.
  Read& read = level.read;
  const bool named = Text(level) != nullptr;
  if (!named && kind != TBR__BEGIN_RECENTLY_USED) return Outcome::Failed;
  // The count lives in `read`, shared by the nested levels, and so bounds the depth of the
  // recursion. It is tested before StartItem, so a refused container leaves no item behind.
  if (read.openContainers >= kMaxOpenContainers) return Outcome::Failed;
  TBR__toolbar_s* toolbar = level.toolbar;
  // The enclosing gallery is told that it has such a block. The kind is tested first because
  // `deftype_data.gallery` is meant for gallery kinds.
  if (kind == TBR__BEGIN_RECENTLY_USED &&
      (toolbar->deftype == TBR__DEF_GALLERY || toolbar->deftype == TBR__DEF_GALLERY_FILE) &&
      toolbar->deftype_data.gallery != nullptr) {
    toolbar->deftype_data.gallery->has_recently_used = 1;
  }
  // A recently-used block without a name gets an empty one, not null.
  TBR__item_s* container = StartItem(level, kind, named ? Text(level) : "");
  // Must precede ReadLevel, which is handed the address of this state: the content begins with the
  // keywords that may follow this BEGIN keyword.
  level.state = row.next;
  ++read.openContainers;
  // Lowers the count on every way out below, including the failures, so containers side by side do
  // not use up the depth.
  const ScopeExit close([&] { --read.openContainers; });
  const int result = ReadLevel(read, {.slot = &container->data.container->toolbar,
                                      .flagA = false,
                                      .contextToolName = nullptr,
                                      .flagB = false,
                                      .container = container,
                                      .parentState = &level.state,
                                      .parent = toolbar});
  // A read error is tested before the syntax result and handed up in `failure`, so the enclosing
  // level can tell it from bad content.
  if (read.readError != 0) {
    level.failure = read.readError;
    return Outcome::Failed;
  }
  // Marks that the error arose inside the container, which a container left without a toolbar does
  // not do.
  if (result == TBR_ERROR_SYNTAX) level.failedInContainer = true;
  if (result == TBR_ERROR_SYNTAX || container->data.container->toolbar == nullptr) {
    return Outcome::Failed;
  }
  return Outcome::Nested;
}

// Changes no record; the outcome alone tells the caller that the level ends.
Outcome Closing(Level&, const TBR__keyword_row_s&) { return Outcome::Closed; }

Outcome NoEffect(Level&, const TBR__keyword_row_s&) { return Outcome::Done; }

// Definition blocks.

Outcome ColumnDropdown(Level& level, const TBR__keyword_row_s&) {
  const std::optional<int> columns = ReadInteger(Text(level));
  std::int32_t* field = ColumnsOf(level.toolbar);
  // Counts for the toolbar's own block, hence before the first item. Anything else, such as a kind
  // without a block or text without a number, is accepted and ignored.
  if (level.current == nullptr && columns && field != nullptr) *field = *columns;
  return Outcome::Done;
}

bool IsGalleryKind(const TBR__toolbar_s* toolbar) {
  return toolbar->deftype == TBR__DEF_GALLERY || toolbar->deftype == TBR__DEF_GALLERY_FILE ||
         toolbar->deftype == TBR__DEF_RECENTLY_USED;
}

// The member pointer selects one of three counts. The gallery kind is checked before the block is
// used, and a count that does not apply is ignored without a message.
template <std::int32_t TBR__gallery_data_s::*field>
Outcome GalleryCount(Level& level, const TBR__keyword_row_s&) {
  const std::optional<int> count = ReadInteger(Text(level));
  if (level.current == nullptr && count && IsGalleryKind(level.toolbar) &&
      level.toolbar->deftype_data.gallery != nullptr) {
    level.toolbar->deftype_data.gallery->*field = *count;
  }
  return Outcome::Done;
}

Outcome AsPopupMenu(Level& level, const TBR__keyword_row_s&) {
  TBR__toolbar_s* toolbar = level.toolbar;
  if (level.current == nullptr && toolbar->deftype_data.dropdown != nullptr &&
      (toolbar->deftype == TBR__DEF_DROPDOWN || toolbar->deftype == TBR__DEF_DROPDOWN_FILE)) {
    // This is the style field that DROPDOWN_STYLE also sets, so whichever keyword comes later
    // wins.
    toolbar->deftype_data.dropdown->style = 1;
  }
  return Outcome::Done;
}

/// The style names of the definition block that a style keyword sets, when the toolbar's kind
/// has that block; none otherwise.
std::span<const char* const> BlockStyles(std::string_view keyword, TBR__deftype_t kind) {
  // Keyword and kind must agree: GROUP_STYLE on a cascade gives an empty list, which BlockStyle
  // answers with Unmatched. A recently-used block takes the gallery's names.
  switch (kind) {
    case TBR__DEF_CASCADE:
    case TBR__DEF_CASCADE_FILE:
      return keyword == "CASCADE_STYLE" ? CascadeStyles() : std::span<const char* const>();
    case TBR__DEF_DROPDOWN:
    case TBR__DEF_DROPDOWN_FILE:
      return keyword == "DROPDOWN_STYLE" ? DropdownStyles() : std::span<const char* const>();
    case TBR__DEF_GROUP:
    case TBR__DEF_GROUP_FILE:
      return keyword == "GROUP_STYLE" ? GroupStyles() : std::span<const char* const>();
    case TBR__DEF_GALLERY:
    case TBR__DEF_GALLERY_FILE:
    case TBR__DEF_RECENTLY_USED:
      return keyword == "GALLERY_STYLE" ? GalleryStyles() : std::span<const char* const>();
    default:
      return {};
  }
}

Outcome BlockStyle(Level& level, const TBR__keyword_row_s& row) {
  TBR__toolbar_s* toolbar = level.toolbar;
  const auto names = BlockStyles(row.keyword, toolbar->deftype);
  std::int32_t* block = ColumnsOf(toolbar);
  // The checks come before NextToken, so a keyword that does not belong here is turned down
  // without consuming its text.
  if (Text(level) == nullptr || level.current != nullptr || names.empty() || block == nullptr) {
    return Outcome::Unmatched;
  }
  const char* token = NextToken(level);
  if (token == nullptr) {
    ShowSyntaxError(Reader(level), Reader(level).file_name,
                    Format(nat110("No text supplied after keyword %s."), row.keyword));
    return Outcome::Done;
  }
  // Every block holds its style behind its columns.
  if (const std::optional<int> style = FindStyle(names, token)) block[1] = *style;
  return Outcome::Done;
}

struct KeywordEffect {
  const char* keyword;
  Effect effect;
};

// Each keyword of kFollowers needs an entry here, since ApplyEffect looks effects up by name. The
// order of the entries has no meaning.
constexpr KeywordEffect kEffects[] = {
    {"TITLE", Title},
    {"VERSION", Version},
    {"DOCK", Dock},
    {"RELOAD", Reload},
    {"CATEGORY", ToolbarText<&TBR__toolbar_s::category>},
    {"ATTACHMENT_TARGET", ToolbarText<&TBR__toolbar_s::attachment_target>},
    {"CONTEXT_TITLE", ContextTitle},
    {"BUTTON", Item<TBR__BUTTON>},
    {"TOGGLE", Item<TBR__TOGGLE>},
    {"SLIDER", Item<TBR__SLIDER>},
    {"COLORTOOL", Item<TBR__COLORTOOL>},
    {"COMPONENT", Item<TBR__COMPONENT>},
    {"CASCADE", Item<TBR__CASCADE>},
    {"DROPDOWN", Item<TBR__DROPDOWN>},
    {"GROUP", Item<TBR__GROUP>},
    {"GALLERY", Item<TBR__GALLERY>},
    {"DYNAMIC_CASCADE", Item<TBR__DYNAMIC_CASCADE>},
    {"DYNAMIC_DROPDOWN", Item<TBR__DYNAMIC_DROPDOWN>},
    {"DYNAMIC_GROUP", Item<TBR__DYNAMIC_GROUP>},
    {"DYNAMIC_GALLERY", Item<TBR__DYNAMIC_GALLERY>},
    {"EDIT", Edit},
    {"COMBOBOX", Control<TBR__COMBOBOX, &TBR_registered_functions_t::combobox_value>},
    {"COMBODROPDOWN",
     Control<TBR__COMBODROPDOWN, &TBR_registered_functions_t::combodropdown_value>},
    {"OPTIONMENU", Control<TBR__OPTIONMENU, &TBR_registered_functions_t::optionmenu_value>},
    {"SEPARATOR", Separator},
    {"LABEL", Label},
    {"BITMAP", Bitmap},
    {"ACTION", Action},
    {"HIDE", Hide},
    {"STYLE", Style},
    {"RIBBON_STYLE", RibbonStyle},
    {"ON", OnOff<true>},
    {"OFF", OnOff<false>},
    {"MESSAGE", Message},
    {"COLLAPSED", Collapsed},
    {"BEGIN_CASCADE", Container<TBR__BEGIN_CASCADE>},
    {"BEGIN_DROPDOWN", Container<TBR__BEGIN_DROPDOWN>},
    {"BEGIN_GROUP", Container<TBR__BEGIN_GROUP>},
    {"BEGIN_GALLERY", Container<TBR__BEGIN_GALLERY>},
    {"BEGIN_RECENTLY_USED", Container<TBR__BEGIN_RECENTLY_USED>},
    {"END_CASCADE", Closing},
    {"END_DROPDOWN", Closing},
    {"END_GROUP", Closing},
    {"END_GALLERY", Closing},
    {"END_RECENTLY_USED", Closing},
    {"COLUMN_DROPDOWN", ColumnDropdown},
    {"COLUMN", NoEffect},
    {"COLUMN_IN_RIBBON", GalleryCount<&TBR__gallery_data_s::columns_in_ribbon>},
    {"COLUMN_IN_POPUP", GalleryCount<&TBR__gallery_data_s::columns_in_popup>},
    {"NUMBER_OF_ITEMS", GalleryCount<&TBR__gallery_data_s::number_of_items>},
    {"AS_POPUP_MENU", AsPopupMenu},
    {"CASCADE_STYLE", BlockStyle},
    {"DROPDOWN_STYLE", BlockStyle},
    {"GROUP_STYLE", BlockStyle},
    {"GALLERY_STYLE", BlockStyle},
};

std::string_view TrimView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
  // Without this return, a blank text would pass npos to substr as its start, which throws.
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n\v\f\r") - first + 1);
}

// Even when `text` is empty, `end` is meaningful: the caller looks for the next comma from there.
struct Parameter {
  std::string text;  ///< Empty when the parameter is not quoted or not closed.
  std::size_t end;   ///< Where its source text ends.
};

/// The quoted parameter at the start of `list`, with its quotes; a backslash before a quote is
/// dropped and the quote kept.
Parameter TBR__parse_parameter(std::string_view list) {
  // An end of 0 lets the caller skip an unquoted argument up to its first comma.
  if (!list.starts_with('"')) return {"", 0};
  std::string parameter = "\"";
  for (std::size_t at = 1; at < list.size(); ++at) {
    // `"a\"b"` is read as one parameter, `"a"b"`, since the escaped quote does not close it. A
    // backslash before any other character is kept.
    if (list[at] == '\\' && at + 1 < list.size() && list[at + 1] == '"') {
      parameter += '"';
      ++at;
      continue;
    }
    parameter += list[at];
    if (list[at] == '"') return {std::move(parameter), at + 1};
  }
  // An unclosed quote swallows the rest of the list, so the caller finds no further comma and
  // stops.
  return {"", list.size()};
}

}  // namespace

/// The function of an ACTION and its parameters, "(" joined by "@@" ")", or none.
std::pair<std::string, std::string> TBR__split_action(std::string_view text) {
  const std::string trimmed(TrimView(text));
  const std::size_t open = trimmed.find('(');
  // The first "(" and a final ")" mark a call. "f(a)b" does not end in ")" and is a function name
  // as a whole.
  if (!trimmed.ends_with(')') || open == std::string::npos) return {trimmed, ""};
  std::vector<UString> parameters;
  // For `f("a", "b")` the size is 11 and `open` is 1, so 8 characters from position 2 are split,
  // and the result is `f` with `("a"@@"b")`. An empty pair of parentheses gives "()", which
  // differs from the empty text of an action without any.
  TBR_split_function_parameters(trimmed.substr(open + 1, trimmed.size() - open - 2), parameters);
  std::string joined = "(";
  for (const UString& parameter : parameters) {
    if (&parameter != parameters.data()) joined += kParameterSeparator;
    joined += parameter.view();
  }
  return {trimmed.substr(0, open), joined + ")"};
}

// The way from an accepted row to the records: the row's keyword selects one function of kEffects,
// which changes the level's current item, its toolbar or the reader, and its outcome goes back to
// the caller unchanged.
Outcome ApplyEffect(Level& level, const TBR__keyword_row_s& row) {
  const auto* found = std::ranges::find_if(kEffects, [&](const KeywordEffect& entry) {
    // The view makes this a comparison of characters; two plain pointers would be compared by
    // address.
    return std::string_view(entry.keyword) == row.keyword;
  });
  if (!Error::Always(found != std::end(kEffects), "a keyword of the table has an effect",
                     kSourceName, __LINE__)) {
    return Outcome::Unmatched;
  }
  return found->effect(level, row);
}

void AppendCurrent(Level& level) {
  // `current` is cleared before the item is added, so a second call in a row does nothing and no
  // item is linked twice.
  if (TBR__item_s* item = std::exchange(level.current, nullptr)) TBR__add_item(level, item);
}

void TBR__add_item(Level& level, TBR__item_s* item) {
  TBR__toolbar_s* toolbar = level.toolbar;
  // The list is walked while no tail is known; later items are linked directly. This holds as long
  // as nothing else appends to the toolbar while the level is read.
  if (level.tail == nullptr) {
    // An existing toolbar may hold items already.
    for (TBR__item_s* last = toolbar->first_item; last != nullptr; last = last->next) {
      level.tail = last;
    }
  }
  (level.tail != nullptr ? level.tail->next : toolbar->first_item) = item;
  level.tail = item;
  ++toolbar->item_count;
  // Comes last, when the item is linked and counted and its keywords have been read.
  TBR__add_action(item);
}

}  // namespace Zanth::Toolbars

using namespace Zanth::Toolbars;

void TBR__undef_env_var_error(TBR__line_reader_t* reader) {
  if (reader == nullptr) return;
  const std::string where = Cut(Zanth::Format("%s %d %s %s", nat110("at Line"), reader->line_count,
                                              nat110("in File"), reader->file_name),
                                kEnvironmentLineBytes);
  ShowDialog("", {"Expand Environment Variable Failed", where});
}

// Appends to `parameters` without clearing it. `list` is a view into `text`, so `text` must not
// change during the loop.
void TBR_split_function_parameters(const Zanth::UString& text,
                                   std::vector<Zanth::UString>& parameters) {
  for (std::string_view list = TrimView(text.view()); !list.empty();) {
    Parameter parameter = TBR__parse_parameter(list);
    // A valid parameter keeps its quotes, so even `""` is not empty, and an empty text can stand
    // for a bad one. The bad argument is logged with the rest of the list and skipped: `"a", b,
    // "c"` gives "a" and "c".
    if (parameter.text.empty()) {
      ERROR_lprintf("Invalid argument in %s.\n", std::string(list));
    } else {
      parameters.emplace_back(std::move(parameter.text));
    }
    // Searching from the end of the parameter leaves commas inside quotes alone: `"a,b","c"` has
    // two parameters. Text between a closing quote and the comma is passed over.
    const std::size_t comma = list.find(',', parameter.end);
    if (comma == list.npos) break;
    list = TrimView(list.substr(comma + 1));
  }
}
