// The tree behind the XML table. All nodes of a handle lie side by side in it, so neither building
// nor freeing a tree recurses.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "korv/xml.h"

struct QELXML_node_s {
  QELXML_handle_s* handle;
  QELXML_node_type_e type;
  std::string name;
  std::string value;
  QELXML_node_s* parent = nullptr;
  std::size_t index = 0;  ///< Among its parent's children.
  std::vector<QELXML_node_s*> children;
  std::vector<QELXML_node_s*> attributes;

  void Append(QELXML_node_s* child);
  /// The caller knows that there is none of that name.
  void AddAttribute(std::string attributeName, std::string_view attributeValue);
};

struct QELXML_handle_s {
  QELXML_node_s* NewDocument();
  QELXML_node_s* NewElement(std::string name);
  QELXML_node_s* NewText(std::string_view text);
  QELXML_node_s* NewComment(std::string_view text);
  QELXML_node_s* NewNode(QELXML_node_type_e type, std::string name, std::string_view value);

  /// Notes why an operation failed, and answers `code`.
  int Fail(int code, std::string reason);

  std::deque<QELXML_node_s> nodes;
  QELXML_node_s* parsed = nullptr;
  std::string lastError;
};

namespace Zanth::Xml {

using Handle = QELXML_handle_s;
using Node = QELXML_node_s;

void InitialiseParser();

/// Reads `bytes` into a new document of `handle`. `source` names them in an error text.
int Parse(Handle& handle, std::string_view bytes, const char* encoding, const char* source);

/// The text of a document, or QELXML_ERROR_NOT_WRITEABLE with the reason in its handle.
int Serialize(const Node& document, std::string& text);

}  // namespace Zanth::Xml
