// The scanning of template text that expansion and repetition share.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "korv/ustring.h"

namespace Zanth::Vaziver::Templates {

enum class BlockKind : int {
  Keyword = 0,
  Function = 1,
  Conditional = 2,
  Repeated = 3,
  Link = 4,
  Image = 5,
};

struct Block {
  std::string_view text;   ///< With "${" and "}".
  std::string_view inner;  ///< Without them, trimmed of blanks.
  BlockKind kind;
  std::size_t end;  ///< Offset just past the block in the scanned text.
};

/// The offset just past the "}" that closes the block starting at `open`: each "${" inside moves
/// the end on by one "}". None when it is not closed.
std::optional<std::size_t> ExtractTemplateBlock(std::string_view text, std::size_t open);

BlockKind ClassifyTemplateBlock(std::string_view inner);

/// Appends the literal text from `position` to the next block and answers that block. Without
/// one, appends all the rest and answers none.
template <class Out>
std::optional<Block> NextTemplateBlock(std::string_view text, std::size_t position, Out& out);

/// The inner texts of the body's blocks other than "${}", in order.
std::vector<UString> ListTemplateKeywords(std::string_view body);

/// The file URL of an icon (written into the image directory when missing) or of an image file
/// (found beside the template when relative); empty when there is none.
UString ResolveTemplateImage(bool isIcon, const UString& value);

std::optional<Block> FindBlock(std::string_view text, std::size_t position,
                               std::size_t& literalEnd);

template <class Out>
std::optional<Block> NextTemplateBlock(std::string_view text, std::size_t position, Out& out) {
  std::size_t literalEnd = 0;
  const std::optional<Block> block = FindBlock(text, position, literalEnd);
  out << text.substr(position, literalEnd - position);
  return block;
}

}  // namespace Zanth::Vaziver::Templates
