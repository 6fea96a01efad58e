// What the toolbar records, the reader and the keyword effects share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qelutils/app/toolbars.h"

namespace Zanth::Toolbars {

/// The versions of toolbar files that the reader knows. It assumes the latest where a file gives
/// no valid one.
inline constexpr std::int32_t kOldestVersion = 160;
inline constexpr std::int32_t kLatestVersion = 170;

/// A terminated copy in the toolbar area; null gives null.
char* CopyInArea(const char* text);
char* CopyInArea(std::string_view text);
/// Replaces a text of a record by a copy in the toolbar area, freeing the old one.
void ReplaceText(char*& field, std::string_view text);

/// At most `max_bytes` and `max_chars` of `text`, never splitting a character.
std::string Cut(std::string_view text, std::size_t max_bytes, std::size_t max_chars = SIZE_MAX);

/// The first value of `text` as "%d" reads it; none when it starts with no number or the number
/// does not fit an int.
std::optional<int> ReadInteger(const char* text);

/// The number of a style name in `names`; none when it is not there.
std::optional<int> FindStyle(std::span<const char* const> names, std::string_view name);
/// The style names of the cascade, dropdown, group and gallery blocks.
std::span<const char* const> CascadeStyles();
std::span<const char* const> DropdownStyles();
std::span<const char* const> GroupStyles();
std::span<const char* const> GalleryStyles();
/// The number of a ribbon style name; none when it is not one of the 56.
std::optional<int> FindRibbonStyle(std::string_view name);

/// Rows of the keyword table, by state.
std::span<const TBR__keyword_row_s> KeywordRows(int state);
/// The state of a keyword of the vocabulary; none for any other text.
std::optional<int> StateOf(std::string_view keyword);

/// The columns field that every definition block starts with; null for kinds without a block.
std::int32_t* ColumnsOf(TBR__toolbar_s* toolbar);
bool IsHidden(const TBR__item_s* item);

/// An error dialog: the lines as one array, the flag true and no buttons.
void ShowDialog(const char* title, const std::vector<std::string>& lines);

/// Appends an entry to a button's list of ON and OFF states, making the list on the first.
void AddOnOff(TBR__action_data_s* action, const char* name, bool on);

}  // namespace Zanth::Toolbars
