// The keyword table of toolbar files. A state is the last keyword accepted at a level, or the start
// of the file, and its rows are the keywords that may follow. Each keyword has one state, its
// place in kFollowers.
#include <algorithm>
#include <string>
#include <vector>

#include "definitions/toolbar_internals.h"

namespace Zanth::Toolbars {
namespace {

// Expands a compact description of which keyword may follow which into one flat array of rows,
// grouped by state, and answers lookups on it. The position of an entry in kFollowers is the
// number of its state, which StateOf finds from the keyword and every row carries as its next
// state. The table is built on the first lookup: its constructor unfolds the keyword groups and
// the blank-separated words into rows, and Seal then fills in the text pointers. KeywordRows cuts
// out the rows of one state, while TBR__ask_keyword_table hands out the whole array. After that
// first build nothing changes, so the spans and pointers given out stay valid.
constexpr const char* kItemKeywords[] = {
    "BUTTON",        "TOGGLE",          "EDIT",          "COMBOBOX",        "COMBODROPDOWN",
    "OPTIONMENU",    "SLIDER",          "COLORTOOL",     "COMPONENT",       "CASCADE",
    "DROPDOWN",      "GROUP",           "GALLERY",       "DYNAMIC_CASCADE", "DYNAMIC_DROPDOWN",
    "DYNAMIC_GROUP", "DYNAMIC_GALLERY", "BEGIN_CASCADE", "BEGIN_DROPDOWN",  "BEGIN_GROUP",
    "BEGIN_GALLERY"};
/// A gallery takes neither sliders, colour tools and components nor dynamic items.
constexpr const char* kGalleryItemKeywords[] = {
    "BUTTON",        "TOGGLE",         "EDIT",        "COMBOBOX",     "COMBODROPDOWN",
    "OPTIONMENU",    "CASCADE",        "DROPDOWN",    "GROUP",        "GALLERY",
    "BEGIN_CASCADE", "BEGIN_DROPDOWN", "BEGIN_GROUP", "BEGIN_GALLERY"};
// END_RECENTLY_USED is not in this group; a state that allows it, such as BUTTON or LABEL, names
// it among its other words.
constexpr const char* kClosingKeywords[] = {"END_CASCADE", "END_DROPDOWN", "END_GROUP",
                                            "END_GALLERY"};

// Single bits, so that a state can combine them: kItems | kClosing is 5. kGalleryItems stands in
// place of kItems, since its keywords are all in the larger list and both together would give
// double rows.
enum Group : unsigned {
  kItems = 1,
  kGalleryItems = 2,
  kClosing = 4,
};

// The entry's position is its state number, so moving an entry renumbers the states, and a new
// keyword needs an entry of its own even if few keywords follow it.
struct Followers {
  const char* after;  ///< Empty for the start of a file.
  unsigned groups;
  // Exactly one blank between words and none at the end of a pair: two blanks in a row would yield
  // an empty word, which has no state and makes AddWord throw.
  const char* others;  ///< Separated by blanks.
};

// clang-format off
constexpr Followers kFollowers[] = {
    {"", 0,
     "TITLE"},
    {"TITLE", 0,
     "VERSION"},
    {"VERSION", kItems,
     "BITMAP DOCK RELOAD COLUMN_DROPDOWN COLUMN COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED AS_POPUP_MENU MESSAGE CATEGORY CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE ATTACHMENT_TARGET CONTEXT_TITLE"},
    {"DOCK", kItems,
     "RELOAD BEGIN_RECENTLY_USED CATEGORY ATTACHMENT_TARGET CONTEXT_TITLE"},
    {"RELOAD", kItems,
     "BEGIN_RECENTLY_USED CATEGORY ATTACHMENT_TARGET CONTEXT_TITLE"},
    {"CATEGORY", kItems,
     "DOCK RELOAD BEGIN_RECENTLY_USED ATTACHMENT_TARGET CONTEXT_TITLE"},
    {"ATTACHMENT_TARGET", kItems,
     "DOCK RELOAD CONTEXT_TITLE"},
    {"CONTEXT_TITLE", kItems,
     "LABEL BITMAP SEPARATOR COLUMN_DROPDOWN COLUMN COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED AS_POPUP_MENU MESSAGE CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE COLLAPSED"},
    {"BUTTON", kItems | kClosing,
     "LABEL BITMAP SEPARATOR HIDE ON OFF END_RECENTLY_USED MESSAGE STYLE RIBBON_STYLE COLLAPSED"},
    {"TOGGLE", kItems | kClosing,
     "LABEL BITMAP SEPARATOR HIDE END_RECENTLY_USED MESSAGE STYLE RIBBON_STYLE"},
    {"EDIT", kItems | kClosing,
     "LABEL BITMAP SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"COMBOBOX", kItems | kClosing,
     "LABEL BITMAP SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"COMBODROPDOWN", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"OPTIONMENU", 0,
     "BUTTON SEPARATOR HIDE EDIT COMBOBOX COMBODROPDOWN BEGIN_CASCADE END_CASCADE BEGIN_DROPDOWN END_DROPDOWN BEGIN_GALLERY END_GALLERY OPTIONMENU CASCADE DROPDOWN STYLE RIBBON_STYLE TOGGLE"},
    {"SLIDER", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"COLORTOOL", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"COMPONENT", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"CASCADE", kItems | kClosing,
     "LABEL SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"DROPDOWN", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"GROUP", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"GALLERY", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"DYNAMIC_CASCADE", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"DYNAMIC_DROPDOWN", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE"},
    {"DYNAMIC_GROUP", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"DYNAMIC_GALLERY", kItems | kClosing,
     "SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"SEPARATOR", kItems | kClosing,
     "SEPARATOR HIDE"},
    {"LABEL", kItems | kClosing,
     "BITMAP ACTION SEPARATOR HIDE ON OFF COLUMN_DROPDOWN COLUMN COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED END_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"BITMAP", kItems | kClosing,
     "LABEL ACTION SEPARATOR HIDE ON OFF NUMBER_OF_ITEMS BEGIN_RECENTLY_USED END_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE COLLAPSED"},
    {"ACTION", kItems | kClosing,
     "BITMAP SEPARATOR HIDE STYLE RIBBON_STYLE COLLAPSED"},
    {"HIDE", kItems | kClosing,
     "SEPARATOR ON OFF STYLE RIBBON_STYLE COLLAPSED"},
    {"STYLE", kItems | kClosing,
     "LABEL BITMAP SEPARATOR HIDE ON OFF AS_POPUP_MENU MESSAGE RIBBON_STYLE CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE COLLAPSED"},
    {"RIBBON_STYLE", kItems | kClosing,
     "LABEL BITMAP SEPARATOR HIDE ON OFF NUMBER_OF_ITEMS BEGIN_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE COLLAPSED"},
    {"ON", kItems | kClosing,
     "SEPARATOR ON OFF"},
    {"OFF", kItems | kClosing,
     "SEPARATOR ON OFF"},
    {"MESSAGE", kClosing,
     "BUTTON BITMAP ACTION SEPARATOR HIDE EDIT COMBOBOX COMBODROPDOWN ON OFF BEGIN_CASCADE BEGIN_DROPDOWN COLUMN_DROPDOWN COLUMN COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_GROUP BEGIN_GALLERY BEGIN_RECENTLY_USED END_RECENTLY_USED AS_POPUP_MENU OPTIONMENU CASCADE DROPDOWN STYLE RIBBON_STYLE CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE COLLAPSED TOGGLE"},
    {"COLLAPSED", kItems | kClosing,
     "LABEL BITMAP ACTION SEPARATOR HIDE ON OFF COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE"},
    {"BEGIN_CASCADE", kItems,
     "LABEL BITMAP SEPARATOR COLUMN_DROPDOWN COLUMN AS_POPUP_MENU STYLE RIBBON_STYLE CASCADE_STYLE CONTEXT_TITLE COLLAPSED"},
    {"END_CASCADE", kItems | kClosing,
     "SEPARATOR HIDE"},
    {"BEGIN_DROPDOWN", kItems,
     "LABEL BITMAP SEPARATOR COLUMN_DROPDOWN COLUMN AS_POPUP_MENU STYLE RIBBON_STYLE DROPDOWN_STYLE CONTEXT_TITLE COLLAPSED"},
    {"END_DROPDOWN", kItems | kClosing,
     "SEPARATOR HIDE"},
    {"BEGIN_GROUP", kItems,
     "LABEL BITMAP SEPARATOR COLUMN_DROPDOWN COLUMN MESSAGE STYLE RIBBON_STYLE GROUP_STYLE CONTEXT_TITLE COLLAPSED"},
    {"END_GROUP", kItems | kClosing,
     "SEPARATOR HIDE"},
    {"BEGIN_GALLERY", kGalleryItems,
     "LABEL BITMAP SEPARATOR COLUMN_DROPDOWN COLUMN COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED MESSAGE STYLE RIBBON_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"END_GALLERY", kItems | kClosing,
     "SEPARATOR HIDE"},
    {"BEGIN_RECENTLY_USED", 0,
     "BUTTON LABEL END_RECENTLY_USED MESSAGE CONTEXT_TITLE TOGGLE"},
    {"END_RECENTLY_USED", kGalleryItems | kClosing,
     "SEPARATOR HIDE"},
    {"COLUMN_DROPDOWN", kItems,
     "LABEL BITMAP SEPARATOR HIDE END_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE CASCADE_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"COLUMN", kItems,
     "LABEL BITMAP SEPARATOR HIDE COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED END_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"COLUMN_IN_RIBBON", kItems,
     "LABEL BITMAP SEPARATOR HIDE COLUMN COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED END_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"COLUMN_IN_POPUP", kItems,
     "LABEL BITMAP SEPARATOR HIDE COLUMN COLUMN_IN_RIBBON NUMBER_OF_ITEMS BEGIN_RECENTLY_USED END_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE DROPDOWN_STYLE GROUP_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"NUMBER_OF_ITEMS", kItems,
     "LABEL BITMAP SEPARATOR HIDE BEGIN_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE GALLERY_STYLE CONTEXT_TITLE COLLAPSED"},
    {"AS_POPUP_MENU", kItems,
     "LABEL BITMAP SEPARATOR HIDE COLUMN_DROPDOWN COLUMN MESSAGE STYLE RIBBON_STYLE DROPDOWN_STYLE CONTEXT_TITLE"},
    {"CASCADE_STYLE", kItems,
     "LABEL BITMAP SEPARATOR HIDE AS_POPUP_MENU STYLE RIBBON_STYLE CONTEXT_TITLE COLLAPSED"},
    {"DROPDOWN_STYLE", kItems,
     "LABEL BITMAP SEPARATOR HIDE COLUMN_DROPDOWN COLUMN AS_POPUP_MENU STYLE RIBBON_STYLE CONTEXT_TITLE COLLAPSED"},
    {"GROUP_STYLE", kItems,
     "LABEL BITMAP SEPARATOR HIDE AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE CONTEXT_TITLE COLLAPSED"},
    {"GALLERY_STYLE", kItems,
     "LABEL BITMAP SEPARATOR HIDE COLUMN_IN_RIBBON COLUMN_IN_POPUP NUMBER_OF_ITEMS BEGIN_RECENTLY_USED AS_POPUP_MENU MESSAGE STYLE RIBBON_STYLE CONTEXT_TITLE COLLAPSED"},
};
// clang-format on

struct Table {
  // Works through the states in order, so the rows of one state lie next to each other: first the
  // items, then the closing keywords, then the other words.
  Table() {
    for (const Followers& state : kFollowers) {
      const auto number = static_cast<std::int32_t>(&state - kFollowers);
      // Notes where the state's rows begin before any is added. The start of a file and TITLE have
      // one row each, so VERSION begins at 2; its 21 items and 18 other words make DOCK begin at
      // 41.
      first.push_back(rows.size());
      if ((state.groups & kItems) != 0) Add(number, kItemKeywords);
      if ((state.groups & kGalleryItems) != 0) Add(number, kGalleryItemKeywords);
      if ((state.groups & kClosing) != 0) Add(number, kClosingKeywords);
      for (std::string_view others = state.others; !others.empty();) {
        // The last word has no blank behind it, so find gives npos and the size of the text takes
        // its place.
        const std::size_t end = std::min(others.find(' '), others.size());
        AddWord(number, others.substr(0, end));
        // Drops the word and its blank. For the last word, `end + 1` is one past the size ("TITLE"
        // has 5 characters, and 6 would be removed), and remove_prefix must not go beyond the
        // view.
        others.remove_prefix(std::min(end + 1, others.size()));
      }
    }
    // One more entry than there are states, so that the rows of the last state also have an end.
    first.push_back(rows.size());
  }

  template <std::size_t N>
  void Add(std::int32_t state, const char* const (&keywords)[N]) {
    for (const char* keyword : keywords) AddWord(state, keyword);
  }

  void AddWord(std::int32_t state, std::string_view keyword) {
    // Words and rows grow in step: words[i] is the text of rows[i], which Seal relies on.
    words.emplace_back(keyword);
    // The next state is the keyword's own state. `value()` throws for a word without an entry in
    // kFollowers, so a misspelt keyword stops the table from being built. StateOf reads kFollowers
    // alone and can therefore be called while the table is still under construction.
    rows.push_back({state, nullptr, StateOf(keyword).value()});
  }

  // Pointers into `words` are taken once it is complete.
  void Seal() {
    // A growing vector moves its strings, and a short string holds its characters inside itself,
    // so a pointer taken earlier could dangle. For the same reason `words` must not change after
    // this.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].keyword = words[i].c_str();
  }

  std::vector<TBR__keyword_row_s> rows;
  // Owns a terminated copy of each keyword, which the rows need; a word cut out of `others` ends
  // at a blank, not at a terminator.
  std::vector<std::string> words;
  std::vector<std::size_t> first;  ///< Where the rows of each state start, and the end.
};

const Table& TheTable() {
  // Initialised once, even when several threads ask at the same time. The table is never deleted,
  // so its rows can still be used while other static objects are being destroyed.
  static const Table* const table = [] {
    auto* built = new Table;
    // Has to happen before the table is handed out, as the keyword of every row is null until
    // then.
    built->Seal();
    return built;
  }();
  return *table;
}

}  // namespace

std::optional<int> StateOf(std::string_view keyword) {
  // The entry for the start of a file has an empty keyword; without this test, an empty text would
  // be taken for state 0.
  if (keyword.empty()) return std::nullopt;
  // Compares whole keywords with case respected: "VERSION" gives 2, while "version" or a keyword
  // with options behind a slash gives none.
  const auto* found = std::ranges::find(kFollowers, keyword, &Followers::after);
  if (found == std::end(kFollowers)) return std::nullopt;
  return static_cast<int>(found - kFollowers);
}

std::span<const TBR__keyword_row_s> KeywordRows(int state) {
  const Table& table = TheTable();
  // Keeps the two reads of `first` in range. An unknown state gets an empty span, meaning that no
  // keyword may follow.
  if (state < 0 || state >= static_cast<int>(std::size(kFollowers))) return {};
  return std::span(table.rows)
      .subspan(table.first[state], table.first[state + 1] - table.first[state]);
}

}  // namespace Zanth::Toolbars

// Gives all states' rows in one array, each row carrying its state. The array belongs to the table
// and must not be freed; `count` may be null when the number is not wanted.
const TBR__keyword_row_s* TBR__ask_keyword_table(int* count) {
  const auto& rows = Zanth::Toolbars::TheTable().rows;
  if (count != nullptr) *count = static_cast<int>(rows.size());
  return rows.data();
}
