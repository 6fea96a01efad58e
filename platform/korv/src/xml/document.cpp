#include "xml/document.h"

using Zanth::Xml::Node;

void QELXML_node_s::Append(Node* child) {
  children.push_back(child);
  child->parent = this;
  child->index = children.size() - 1;
}

void QELXML_node_s::AddAttribute(std::string attributeName, std::string_view attributeValue) {
  attributes.push_back(handle->NewNode(QELXML_ATTRIBUTE, std::move(attributeName), attributeValue));
  attributes.back()->parent = this;
}

Node* QELXML_handle_s::NewNode(QELXML_node_type_e type, std::string name, std::string_view value) {
  nodes.push_back({this, type, std::move(name), std::string(value)});
  return &nodes.back();
}

Node* QELXML_handle_s::NewDocument() { return NewNode(QELXML_DOCUMENT, "#document", {}); }

Node* QELXML_handle_s::NewElement(std::string name) {
  return NewNode(QELXML_ELEMENT, std::move(name), {});
}

Node* QELXML_handle_s::NewText(std::string_view text) {
  return NewNode(QELXML_TEXT, "#text", text);
}

Node* QELXML_handle_s::NewComment(std::string_view text) {
  return NewNode(QELXML_COMMENT, "#comment", text);
}

int QELXML_handle_s::Fail(int code, std::string reason) {
  lastError = std::move(reason);
  return code;
}
