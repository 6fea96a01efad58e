#include <algorithm>
#include <charconv>
#include <cmath>

#include "korv/error.h"
#include "korv/file_system.h"
#include "xml/document.h"

namespace Zanth::Xml {
namespace {

constexpr ERROR_table_s kTexts[] = {
    {QELXML_ERROR_MALFORMED, "The XML document cannot be read"},
    {QELXML_ERROR_NOT_WRITEABLE, "The document holds something that XML cannot"},
    {QELXML_ERROR_BAD_ARGUMENT, "No XML handle or document was given"},
    {0, nullptr},
};

std::string_view View(const char* text) { return text != nullptr ? text : ""; }

bool Is(const Node* node, QELXML_node_type_e type) { return node != nullptr && node->type == type; }

// Handles and files

Handle* CreateHandle(int* status) {
  if (status != nullptr) *status = 0;
  return new Handle;
}

void StartReading(Handle& handle) {
  handle.parsed = nullptr;
  handle.lastError.clear();
}

int FailOnFile(Handle& handle, const char* path, int code) {
  return handle.Fail(code, Format("%s: %s", path, ERROR_ask_fail_message(code)));
}

int ParseFile(Handle* handle, const char* path, const char* encoding) {
  if (handle == nullptr) return QELXML_ERROR_BAD_ARGUMENT;
  StartReading(*handle);
  std::string bytes;
  if (const int code = CFI_read_file(path, &bytes)) return FailOnFile(*handle, path, code);
  return Parse(*handle, bytes, encoding, path);
}

int ParseMemory(Handle* handle, const char* bytes, std::size_t size, const char* encoding) {
  if (handle == nullptr) return QELXML_ERROR_BAD_ARGUMENT;
  StartReading(*handle);
  return Parse(*handle, {bytes, size}, encoding, "memory");
}

int WriteFile(const char* path, const Node* document) {
  if (!Is(document, QELXML_DOCUMENT)) return QELXML_ERROR_BAD_ARGUMENT;
  document->handle->lastError.clear();
  std::string text;
  if (const int code = Serialize(*document, text)) return code;
  const int code = CFI_write_file(path, text);
  return code == 0 ? 0 : FailOnFile(*document->handle, path, code);
}

// Navigation

using NodeList = std::vector<Node*> Node::*;

template <NodeList list>
int Count(const Node* node) {
  return node != nullptr ? static_cast<int>((node->*list).size()) : 0;
}

template <NodeList list>
Node* At(const Node* node, int index) {
  return index >= 0 && index < Count<list>(node) ? (node->*list)[index] : nullptr;
}

template <NodeList list, class Predicate>
Node* FindIn(const Node* node, Predicate matches) {
  if (node == nullptr) return nullptr;
  const auto found = std::ranges::find_if(node->*list, matches);
  return found != (node->*list).end() ? *found : nullptr;
}

Node* NextSibling(const Node* node) {
  if (node == nullptr || node->type == QELXML_ATTRIBUTE) return nullptr;
  return At<&Node::children>(node->parent, static_cast<int>(node->index) + 1);
}

Node* FirstChildOfType(const Node* node, QELXML_node_type_e type) {
  return FindIn<&Node::children>(node, [type](const Node* child) { return child->type == type; });
}

bool HasTag(const Node* node, const char* tag) {
  return node->type == QELXML_ELEMENT && node->name == View(tag);
}

Node* FirstChildElement(const Node* node, const char* tag) {
  return FindIn<&Node::children>(node, [tag](const Node* child) { return HasTag(child, tag); });
}

void ForEachChildElement(const Node* node, const char* tag,
                         const std::function<void(Node*)>& visit) {
  // By index, over the children that are there now: the visitor may append more.
  for (int i = 0, count = Count<&Node::children>(node); i < count; ++i) {
    if (HasTag(node->children[i], tag)) visit(node->children[i]);
  }
}

// Attributes

Node* FindAttribute(const Node* element, const char* name) {
  return FindIn<&Node::attributes>(element,
                                   [name](const Node* a) { return a->name == View(name); });
}

const char* NodeValue(const Node* node) { return node != nullptr ? node->value.c_str() : ""; }

const char* GetAttribute(const Node* element, const char* name) {
  return NodeValue(FindAttribute(element, name));
}

bool GetBoolAttribute(const Node* element, const char* name, bool* value) {
  const UString text = UString(GetAttribute(element, name)).trim();
  const bool isTrue = text == "1" || text.equal_i("true");
  if (!isTrue && text != "0" && !text.equal_i("false")) return false;
  *value = isTrue;
  return true;
}

template <class Number>
bool GetNumberAttribute(const Node* element, const char* name, Number* value) {
  const UString text = UString(GetAttribute(element, name)).trim();
  std::string_view digits = text;
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
  Number number{};
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  if (error != std::errc() || stop != end || !std::isfinite(number)) return false;
  *value = number;
  return true;
}

void SetAttribute(Node* element, const char* name, const char* value) {
  if (!Is(element, QELXML_ELEMENT)) return;
  if (Node* attribute = FindAttribute(element, name)) {
    attribute->value = View(value);
  } else {
    element->AddAttribute(std::string(View(name)), View(value));
  }
}

// Building

Node* CreateElement(Handle* handle, const char* name) {
  return handle != nullptr ? handle->NewElement(std::string(View(name))) : nullptr;
}

Node* NewDocument(Handle* handle, const char* rootName) {
  if (handle == nullptr) return nullptr;
  Node* document = handle->NewDocument();
  document->Append(CreateElement(handle, rootName));
  return document;
}

bool IsInside(const Node* node, const Node* ancestor) {
  if (ancestor->children.empty()) return node == ancestor;
  while (node != nullptr && node != ancestor) node = node->parent;
  return node != nullptr;
}

bool AppendChild(Node* parent, Node* child) {
  if (child == nullptr || child->parent != nullptr || child->type == QELXML_DOCUMENT) return false;
  const bool fits =
      Is(parent, QELXML_ELEMENT) || (Is(parent, QELXML_DOCUMENT) && child->type == QELXML_COMMENT);
  if (!fits || parent->handle != child->handle || IsInside(parent, child)) return false;
  parent->Append(child);
  return true;
}

constexpr QELXML_table_s kTable = {
    .create_handle = CreateHandle,
    .free_handle = [](Handle* handle) { delete handle; },
    .last_error = [](const Handle* handle) { return handle ? handle->lastError.c_str() : ""; },
    .parse_file = ParseFile,
    .parse_memory = ParseMemory,
    .document = [](const Handle* handle) { return handle ? handle->parsed : nullptr; },
    .root_element = [](const Node* document) { return FirstChildOfType(document, QELXML_ELEMENT); },
    .node_name = [](const Node* node) { return node ? node->name.c_str() : ""; },
    .node_value = NodeValue,
    .node_type = [](const Node* node) { return node ? node->type : QELXML_NO_NODE; },
    .parent = [](const Node* node) { return node ? node->parent : nullptr; },
    .first_child = [](const Node* node) { return At<&Node::children>(node, 0); },
    .next_sibling = NextSibling,
    .child_count = Count<&Node::children>,
    .child_at = At<&Node::children>,
    .first_child_of_type = FirstChildOfType,
    .first_child_element = FirstChildElement,
    .for_each_child_element = ForEachChildElement,
    .attribute_count = Count<&Node::attributes>,
    .attribute_at = At<&Node::attributes>,
    .has_attribute = [](const Node* element,
                        const char* name) { return FindAttribute(element, name) != nullptr; },
    .get_attribute = GetAttribute,
    .get_bool_attribute = GetBoolAttribute,
    .get_int_attribute = GetNumberAttribute<int>,
    .get_double_attribute = GetNumberAttribute<double>,
    .new_document = NewDocument,
    .create_element = CreateElement,
    .create_text_node =
        [](Handle* handle, const char* text) {
          return handle ? handle->NewText(View(text)) : nullptr;
        },
    .create_comment =
        [](Handle* handle, const char* text) {
          return handle ? handle->NewComment(View(text)) : nullptr;
        },
    .set_attribute = SetAttribute,
    .set_bool_attribute = [](Node* element, const char* name,
                             bool value) { SetAttribute(element, name, value ? "true" : "false"); },
    .append_child = AppendChild,
    .write_file = WriteFile,
};

}  // namespace
}  // namespace Zanth::Xml

constinit const QELXML_table_s* const pvtbl_qelxml = &Zanth::Xml::kTable;

int QELXML_init() {
  using namespace Zanth::Xml;
  ERROR_register_decoder_fn(kTexts[0].code, std::size(kTexts) - 1, ERROR_decode_in_table, kTexts);
  InitialiseParser();
  return 0;
}
