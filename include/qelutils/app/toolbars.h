// Toolbar and ribbon definition files, read into records that the UI layer turns into real
// toolbars, ribbons and menus.
//
//   TBR_registered_functions_t ui = {.toolbar_done = ShowToolbar, .discard_toolbar = FreeToolbar};
//   TBR__toolbar_s* toolbar = nullptr;
//   const int error = TBR__read_tbr_file(&toolbar, "main.group", true, &channel,
//                                        TBR__ORIGIN_APPLICATION, nullptr, false, &ui);
//   if (error == 0 && toolbar != nullptr) ...  // an empty file gives 0 and no toolbar
//
// The layout of the records is shared with the UI layer: fields keep their order, and reserved
// fields stay zero. Toolbars, items and their texts live in the "Toolbar Area" of the storage
// manager; the definition blocks of toolbars and the toolbar message live in persistent storage.
// The UI layer owns what a read delivers and frees it with SM_free, block by block; a read hands
// everything that it gives up to the discard functions of TBR_registered_functions_t and frees
// nothing itself. docs/app.md describes the file format. All of it belongs to the UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

inline constexpr int TBR_ERROR_INTERNAL = 3045000;
inline constexpr int TBR_ERROR_INSUFFICIENT_DATA = 3045001;
inline constexpr int TBR_ERROR_FILENAME_TOO_LONG = 3045002;
inline constexpr int TBR_ERROR_SYNTAX = 3045003;
inline constexpr int TBR_ERROR_ALREADY_LOADED = 3045004;
inline constexpr int TBR_ERROR_NOT_FOUND = 3045005;
inline constexpr int TBR_ERROR_TOO_MANY = 3045006;

/// Which kind of toolbar a definition is, and with it which definition block it carries.
enum TBR__deftype_t : int {
  TBR__DEF_TOOLBAR = 0,
  TBR__DEF_CASCADE = 1,  ///< Read inside a file, for BEGIN_CASCADE.
  TBR__DEF_DROPDOWN = 2,
  TBR__DEF_GROUP = 3,
  TBR__DEF_GALLERY = 4,
  TBR__DEF_CASCADE_FILE = 5,
  TBR__DEF_DROPDOWN_FILE = 6,
  TBR__DEF_GROUP_FILE = 7,
  TBR__DEF_GALLERY_FILE = 8,
  TBR__DEF_FILE_275 = 9,
  TBR__DEF_CONTEXT_CASCADE = 10,  ///< Read for a container of item kind 14, 15 or 16.
  TBR__DEF_CONTEXT_DROPDOWN = 11,
  TBR__DEF_CONTEXT_GROUP = 12,
  TBR__DEF_RECENTLY_USED = 13,  ///< Read inside a gallery; carries a gallery block.
  TBR__DEF_FILE_288 = 14,
  TBR__DEF_CONTEXT_FILE = 15,  ///< Keeps the context tool name.
  TBR__DEF_CONTEXT_FILE_OPTIONAL = 16,
};

enum TBR__item_type_t : int {
  TBR__BUTTON = 0,
  TBR__TOGGLE = 1,
  TBR__SEPARATOR = 2,
  TBR__EDIT = 3,
  TBR__COMBOBOX = 4,
  TBR__COMBODROPDOWN = 5,
  TBR__OPTIONMENU = 6,
  TBR__SLIDER = 7,
  TBR__COLORTOOL = 8,
  TBR__COMPONENT = 9,
  TBR__BEGIN_CASCADE = 10,
  TBR__BEGIN_DROPDOWN = 11,
  TBR__BEGIN_GROUP = 12,
  TBR__BEGIN_GALLERY = 13,
  TBR__CONTEXT_CASCADE = 14,  ///< 14 to 16 have no keyword; the UI layer makes them.
  TBR__CONTEXT_DROPDOWN = 15,
  TBR__CONTEXT_GROUP = 16,
  TBR__BEGIN_RECENTLY_USED = 17,
  TBR__CASCADE = 18,
  TBR__DROPDOWN = 19,
  TBR__GROUP = 20,
  TBR__GALLERY = 21,
  TBR__DYNAMIC_CASCADE = 22,
  TBR__DYNAMIC_DROPDOWN = 23,
  TBR__DYNAMIC_GROUP = 24,
  TBR__DYNAMIC_GALLERY = 25,
};

/// Where a definition comes from. The UI layer gives the values their meaning; items of
/// TBR__ORIGIN_DIRECTORY carry the directory of their file.
enum TBR__origin_t : int {
  TBR__ORIGIN_APPLICATION = 0,
  TBR__ORIGIN_USER = 1,
  TBR__ORIGIN_DIRECTORY = 2,
};

// Flags of TBR__toolbar_s::flags.
inline constexpr std::int32_t TBR__TOOLBAR_RELOAD = 1;
inline constexpr std::int32_t TBR__TOOLBAR_NOT_FLAGGED_BY_CALLER = 2;

// Flags of TBR__item_s::flags and ::bitmap_options.
inline constexpr std::int32_t TBR__ITEM_BITMAP_GIVEN = 1;
inline constexpr std::int32_t TBR__ITEM_LABEL_GIVEN = 2;
inline constexpr std::int32_t TBR__ITEM_HIDDEN = 4 | 8;
inline constexpr std::int32_t TBR__BITMAP_FIXED_WIDTH = 1;

/// A ribbon style is a size, 0 small, 8 medium, 16 large or 24 extra large, plus a variant: 0 image
/// and text, 1 image, 2 text, 3 control only, and 4 to 7 the same always.
/// TBR__get_ribbon_style_token names them.
inline constexpr std::int32_t TBR__DEFAULT_RIBBON_STYLE = 16;

// Binding class and code of a button, for the UI layer.
inline constexpr std::int32_t TBR__BINDING_CLASS_NONE = 0;
inline constexpr std::int32_t TBR__BINDING_CODE_NONE = 5;
inline constexpr std::int32_t TBR__BINDING_CLASS_ON_OFF = 3;
inline constexpr std::int32_t TBR__BINDING_CODE_ON_OFF = 4;
inline constexpr std::int32_t TBR__BINDING_CLASS_ACTION = 2;
inline constexpr std::int32_t TBR__BINDING_CODE_ACTION = 9;

/// Cascade styles 0 "AS_POPUP_MENU", 1 "PALETTE".
struct TBR__cascade_data_s {
  std::int32_t columns;
  std::int32_t style;
};

/// Dropdown styles 0 "PALETTE", 1 "AS_POPUP_MENU".
struct TBR__dropdown_data_s {
  std::int32_t columns;
  std::int32_t style;
};

/// Group styles 0 "DEFAULT", 1 "FLOWLAYOUT".
struct TBR__group_data_s {
  std::int32_t columns;
  std::int32_t style;
};

/// Gallery styles 0 "SMALL_IMAGE" to 11, as docs/app.md lists them.
struct TBR__gallery_data_s {
  std::int32_t columns;
  std::int32_t style;
  std::int32_t columns_in_ribbon;  ///< -1 by default.
  std::int32_t columns_in_popup;
  std::int32_t rows_in_popup;
  std::uint8_t has_recently_used;
  std::int32_t number_of_items;
};

/// The definition block of a toolbar, by its kind; null for the kinds that have none.
union TBR__deftype_data_u {
  void* any;
  TBR__cascade_data_s* cascade;    ///< Kinds 1, 5 and 10.
  TBR__dropdown_data_s* dropdown;  ///< Kinds 2, 6 and 11.
  TBR__group_data_s* group;        ///< Kinds 3, 7 and 12.
  TBR__gallery_data_s* gallery;    ///< Kinds 4, 8 and 13.
};

struct TBR__item_s;

struct TBR__toolbar_s {
  void* link;  ///< Null after reading.
  char* title;
  char* bitmap;
  char* message;  ///< In persistent storage.
  char* file_name;
  std::int32_t item_count;
  std::int32_t version;  ///< 160 to 170.
  std::int32_t reserved_1;
  std::int32_t flags;         ///< TBR__TOOLBAR_ flags.
  std::int32_t origin_flags;  ///< 2 for origin 0, 4 for origin 1, 8 for any other.
  std::int32_t nested;        ///< 1 when read for a container of another toolbar.
  std::int32_t reserved_2;
  TBR__item_s* first_item;
  TBR__toolbar_s* parent;
  TBR__item_s* container;  ///< The item whose BEGIN_ keyword opened a nested toolbar.
  void* reserved_3[3];
  char* category;
  char* attachment_target;
  char* context_title;
  char* context_tool_name;
  TBR__deftype_t deftype;
  TBR__deftype_data_u deftype_data;
  void* reserved_4[4];
};

/// The states of ON (1) and OFF (0) entries in the order of the file. Slots beyond the last are
/// 1 and null.
struct TBR__on_off_list_s {
  std::int32_t last;  ///< The index of the last entry.
  std::int32_t capacity;
  std::uint8_t* states;
  char** names;
};

/// Of BUTTON, TOGGLE, CASCADE, DROPDOWN, GROUP and GALLERY.
struct TBR__action_data_s {
  char* action;  ///< The function of ACTION.
  void* reserved_1;
  std::int32_t reserved_2;
  std::int32_t reserved_3;
  std::uint8_t reserved_4;  ///< 1.
  TBR__on_off_list_s* on_off;
  std::int32_t binding_class;
  std::int32_t binding_code;
  void* reserved_5[4];
  char* parameters;  ///< "(" the quoted parameters joined by "@@" ")", or null.
};

struct TBR__edit_data_s {
  std::int32_t id;  ///< -1 unless the UI layer registered the field.
  std::int32_t reserved;
  void* value;
};

/// Of COMBOBOX and COMBODROPDOWN.
struct TBR__value_data_s {
  std::int32_t reserved;
  void* value;
};

/// Of OPTIONMENU and the containers.
struct TBR__container_data_s {
  std::int32_t reserved;
  TBR__toolbar_s* toolbar;  ///< The nested toolbar; null until it is read.
  union {
    TBR__item_s* first_command;  ///< Of a dropdown: an item of the nested toolbar.
    void* value;                 ///< Of an OPTIONMENU: what the UI layer registered.
  };
};

union TBR__item_data_u {
  void* any;
  TBR__action_data_s* action;
  TBR__edit_data_s* edit;
  TBR__value_data_s* value;
  TBR__container_data_s* container;
  std::int32_t* zero;  ///< SLIDER, COLORTOOL, COMPONENT and the DYNAMIC_ kinds.
};

struct TBR__item_s {
  TBR__item_type_t kind;
  char* name;
  char* label;
  char* bitmap;
  std::int32_t bitmap_options;
  char* message;
  std::int32_t flags;  ///< TBR__ITEM_ flags.
  /// 0 "DEFAULT", 1 "TEXTONLY_ALWAYS", 2 "TEXTONLY_MENU", 3 "IMAGE_AND_TEXT".
  std::int32_t style;
  std::int32_t ribbon_style;
  std::int32_t reserved_1;
  TBR__item_s* next;
  char* directory;  ///< Of TBR__ORIGIN_DIRECTORY items only.
  TBR__origin_t origin;
  std::uint8_t reserved_2;
  std::uint8_t collapsed;
  TBR__item_data_u data;
};

/// Where a read stands; it lives for the read and is shared by all its levels.
struct TBR__line_reader_t {
  char* line;
  char* keyword;  ///< The first token of the line, with any "/" options.
  char* rest;     ///< Up to a "!" or the end of the line, trimmed; null when empty.
  char* file_name;
  std::int32_t line_count;  ///< Blank lines and comments included.
  std::int32_t version;     ///< 170 until a VERSION line sets it.
  std::int32_t error_code;  ///< TBR_ERROR_SYNTAX once a syntax error was shown.
};

/// What the UI layer lends a read. Every member may be null, and then is skipped.
struct TBR_registered_functions_t {
  void (*register_edit)(int id, TBR__item_s* item, TBR__toolbar_s* toolbar);
  void* (*edit_value)(const char* name);
  bool (*edit_id)(const char* name, int* id);
  void* (*combobox_value)(const char* name);
  void* (*combodropdown_value)(const char* name);
  void* (*optionmenu_value)(const char* name);
  /// A toolbar that the read made, once it is complete.
  void (*new_toolbar_done)(TBR__toolbar_s* toolbar);
  void (*context_toolbar_done)(TBR__toolbar_s* toolbar, bool flag, const char* context_tool_name);
  void (*toolbar_done)(TBR__toolbar_s* toolbar);
  /// A toolbar that the read made and gives up, with all that hangs on it.
  void (*discard_toolbar)(TBR__toolbar_s* toolbar);
  /// A toolbar that the caller passed in and whose read failed; the second argument is 0.
  void (*discard_existing_toolbar)(TBR__toolbar_s* toolbar, int zero);
  /// An item that the read drops, with all that hangs on it.
  void (*discard_item)(TBR__item_s* item, TBR__toolbar_s* toolbar);
  /// For DOCK lines; false fails the read.
  bool (*dock)(TBR__toolbar_s* toolbar, TBR__line_reader_t* reader);
  /// Offered the texts that the file's catalogue lacks.
  const char* (*localize)(const char* source, const char* key, const char* default_text);
};

/// A row of the keyword table: in `state`, a line starting with `keyword` leads to `next`, the
/// state of that keyword. State 0 is the start of a file.
struct TBR__keyword_row_s {
  std::int32_t state;
  const char* keyword;
  std::int32_t next;
};

// Records.

/// A toolbar of no kind, its fields zero but for a copy of `file_name`.
QELUTILS_API TBR__toolbar_s* TBR__allocate_toolbar(const char* file_name);
/// An item with the defaults of its kind and its kind's data block.
QELUTILS_API TBR__item_s* TBR__alloc_item(TBR__item_type_t kind, TBR__toolbar_s* toolbar,
                                          TBR__origin_t origin);
/// The definition block of the toolbar's kind, with its defaults; replaces none.
QELUTILS_API void TBR__allocate_toolbar_subdata(TBR__toolbar_s* toolbar);
QELUTILS_API void TBR__deallocate_toolbar_subdata(TBR__toolbar_s* toolbar);
/// A different kind replaces the definition block with a new one; the same kind keeps it.
QELUTILS_API void TBR__set_toolbar_deftype(TBR__toolbar_s* toolbar, TBR__deftype_t kind);
QELUTILS_API void TBR__set_toolbar_origin(TBR__toolbar_s* toolbar, TBR__origin_t origin);
/// A BUTTON with an action gets the action binding.
QELUTILS_API void TBR__add_action(TBR__item_s* item);

/// The number of the toolbar area; it is made on first use and lives for the run.
QELUTILS_API int TBR__ask_sm_area();
QELUTILS_API void TBR__create_sm_area();

/// The name of a ribbon style number, with or without the control; null when there is none.
QELUTILS_API const char* TBR__get_ribbon_style_token(int style, bool with_control);

/// All rows, grouped by state; `*count` receives their number.
QELUTILS_API const TBR__keyword_row_s* TBR__ask_keyword_table(int* count);

// Errors.

/// Registers the texts of the codes from 3045000. The UI layer calls it once.
QELUTILS_API void TBR__init_error_table();
/// Shows the dialog of a toolbar error code, or of a negative file error, about `file`. Any other
/// code raises TBR_ERROR_INTERNAL.
QELUTILS_API void TBR__interactive_error(int code, char* file, char* ignored);

// Reading.

/// Reads the open text file `*file_handle` into `*toolbar`: into the toolbar that it holds, or
/// into a new one, which is stored there on success. Answers 0 or an error code; a syntax error
/// is TBR_ERROR_SYNTAX, and then no toolbar is delivered. A file without items gives 0 and leaves
/// `*toolbar` null. `flag_a` false marks a new toolbar TBR__TOOLBAR_NOT_FLAGGED_BY_CALLER; the
/// context tool name is kept by context files, and `flag_b` goes to the context completion. The
/// file stays open. `functions` may be null.
QELUTILS_API int TBR__read_tbr_file(TBR__toolbar_s** toolbar, const char* file_name, bool flag_a,
                                    int* file_handle, TBR__origin_t origin,
                                    const char* context_tool_name, bool flag_b,
                                    TBR_registered_functions_t* functions);

/// Takes the next token of the reader's rest, delimited by blanks, tabs, vertical tabs, "!" and
/// line ends. The token and the new rest point into the line. False when none is left.
QELUTILS_API bool TBR__get_token(TBR__line_reader_t* reader, char** token);

/// Shows the "Toolbar Syntax Error" dialog with line and file, and fails the read.
QELUTILS_API void TBR__display_syntax_error(TBR__line_reader_t* reader, const char* message);

/// Shows that a path of the current line could not be expanded. The line is still accepted.
QELUTILS_API void TBR__undef_env_var_error(TBR__line_reader_t* reader);

/// Appends the quoted parameters of `text`, "\"a\", \"b \\\"c\\\"\"", each with its quotes and
/// with `\"` read as `"`. A parameter that is not quoted is logged and left out.
QELUTILS_API void TBR_split_function_parameters(const Zanth::UString& text,
                                                std::vector<Zanth::UString>& parameters);
