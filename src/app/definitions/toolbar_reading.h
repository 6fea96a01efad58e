// One read of a toolbar file: the levels of the reader and the keyword effects that they apply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "definitions/toolbar_internals.h"

namespace Zanth::Toolbars {

/// Each open container is a level of its own, and a file can open no more than this many.
inline constexpr int kMaxOpenContainers = 100;

/// What the levels of one read share.
struct Read {
  TBR__line_reader_t reader = {};
  int* handle = nullptr;
  TBR__origin_t origin = TBR__ORIGIN_APPLICATION;
  TBR_registered_functions_t* functions = nullptr;  ///< May be null.
  int openContainers = 0;
  bool atEnd = false;
  int readError = 0;  ///< The code of a failed line read; it fails every open level.
  bool unexpectedShown = false;
};

/// The file, or one container of it.
struct Level {
  Read& read;
  TBR__toolbar_s** slot;
  TBR__toolbar_s* toolbar = nullptr;
  bool isNew = false;
  bool owned = false;         ///< Neither given up nor handed to a completion yet.
  TBR__item_s* container;     ///< Null at the outermost level.
  std::int32_t* parentState;  ///< Null at the outermost level.
  const char* contextToolName;
  bool flagB;
  std::int32_t state;
  TBR__item_s* current = nullptr;  ///< Made by the last item keyword and not appended yet.
  /// The last item of the chain. The records are the UI layer's, so the reader keeps this.
  TBR__item_s* tail = nullptr;
  int failure = TBR_ERROR_SYNTAX;  ///< The result of a failing effect.
  bool failedInContainer = false;  ///< A container level below failed with TBR_ERROR_SYNTAX.

  bool IsContainer() const { return container != nullptr; }
};

struct LevelArgs {
  TBR__toolbar_s** slot;
  bool flagA;
  const char* contextToolName;
  bool flagB;
  TBR__item_s* container;
  std::int32_t* parentState;
  TBR__toolbar_s* parent;
};

enum class Outcome {
  Done,       ///< The state becomes the keyword's.
  Nested,     ///< A container was read; its closing keyword has set the state.
  Closed,     ///< A closing keyword ends the level.
  Failed,     ///< The level ends with Level::failure.
  Unmatched,  ///< As if the keyword had no row.
};

/// Reads a level and answers 0 or an error code; the toolbar goes into the slot on success.
int ReadLevel(Read& read, const LevelArgs& args);

/// Applies the effect of the keyword of `row` to the level.
Outcome ApplyEffect(Level& level, const TBR__keyword_row_s& row);

/// Appends the current item, if any, to the level's toolbar.
void AppendCurrent(Level& level);
/// Places `item` last in the toolbar's chain, counts it and gives a button with an action its
/// binding.
void TBR__add_item(Level& level, TBR__item_s* item);

/// The function of an ACTION and its parameters: "(" the quoted parameters joined by "@@" ")",
/// or empty when the text has no parameter list.
std::pair<std::string, std::string> TBR__split_action(std::string_view text);

/// The syntax-error dialog about `file`; fails the read.
void ShowSyntaxError(TBR__line_reader_t& reader, const char* file, const std::string& message);

}  // namespace Zanth::Toolbars
