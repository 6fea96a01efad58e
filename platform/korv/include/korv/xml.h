// XML documents, read and written through one table of functions.
//
//   QELXML_init();
//   const QELXML_handle_ptr xml(pvtbl_qelxml->create_handle(nullptr));
//   if (pvtbl_qelxml->parse_file(xml.get(), path, nullptr) != 0)
//     ERROR_lprintf("%s\n", pvtbl_qelxml->last_error(xml.get()));
//   QELXML_node_s* root = pvtbl_qelxml->root_element(pvtbl_qelxml->document(xml.get()));
//
// A handle owns every document and node made through it, and belongs to one thread at a time. Texts
// are UTF-8; those handed out are never null, and stay valid until the handle is freed or that
// attribute is set again. Every operation accepts a null handle or node, and then answers null, an
// empty text, 0, false or an error code.
//
// Reading keeps white space and comments, joins adjacent text and CDATA into one text node, and
// drops processing instructions. Nothing outside the file is ever read: a DTD is ignored, and a
// document that declares entities, or nests deeper than QELXML_MAX_DEPTH, is refused.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "korv/export.h"

struct QELXML_handle_s;
/// A document, element, attribute, text or comment.
struct QELXML_node_s;

/// The numbers of the W3C DOM.
enum QELXML_node_type_e : int {
  QELXML_NO_NODE = 0,
  QELXML_ELEMENT = 1,
  QELXML_ATTRIBUTE = 2,
  QELXML_TEXT = 3,
  QELXML_COMMENT = 8,
  QELXML_DOCUMENT = 9,
};

inline constexpr int QELXML_MAX_DEPTH = 256;

/// Besides these, reading and writing answer the codes of korv/file_errors.h.
inline constexpr int QELXML_ERROR_MALFORMED = 1025001;
inline constexpr int QELXML_ERROR_NOT_WRITEABLE = 1025002;
inline constexpr int QELXML_ERROR_BAD_ARGUMENT = 1025003;

struct QELXML_table_s {
  using Handle = QELXML_handle_s;
  using Node = QELXML_node_s;

  /// Never null. `*status`, if given, becomes 0.
  Handle* (*create_handle)(int* status);
  void (*free_handle)(Handle* handle);
  /// Why the handle's last read or write failed, with file and line; empty after a success.
  const char* (*last_error)(const Handle* handle);

  /// Answer 0 or an error code. A null `encoding` means the one that the document declares.
  int (*parse_file)(Handle* handle, const char* path, const char* encoding);
  int (*parse_memory)(Handle* handle, const char* bytes, std::size_t size, const char* encoding);
  /// The document parsed last; null when that failed.
  Node* (*document)(const Handle* handle);
  Node* (*root_element)(const Node* document);

  /// The tag or attribute name with its prefix, or "#text", "#comment", "#document".
  const char* (*node_name)(const Node* node);
  /// The text of an attribute, text or comment.
  const char* (*node_value)(const Node* node);
  QELXML_node_type_e (*node_type)(const Node* node);

  /// The parent of an attribute is its element; it has no siblings.
  Node* (*parent)(const Node* node);
  Node* (*first_child)(const Node* node);
  Node* (*next_sibling)(const Node* node);
  int (*child_count)(const Node* node);
  Node* (*child_at)(const Node* node, int index);
  Node* (*first_child_of_type)(const Node* node, QELXML_node_type_e type);
  Node* (*first_child_element)(const Node* node, const char* tag);
  /// Visits the child elements with that tag, in document order.
  void (*for_each_child_element)(const Node* node, const char* tag,
                                 const std::function<void(Node*)>& visit);

  /// Attributes keep their order, except that namespace declarations that were read come first.
  int (*attribute_count)(const Node* element);
  Node* (*attribute_at)(const Node* element, int index);
  bool (*has_attribute)(const Node* element, const char* name);
  /// Empty when the attribute is missing.
  const char* (*get_attribute)(const Node* element, const char* name);
  /// These answer whether the attribute is there and well formed, and only then write `*value`.
  /// Booleans are true, false, 1 or 0; numbers are finite, and ignore the locale.
  bool (*get_bool_attribute)(const Node* element, const char* name, bool* value);
  bool (*get_int_attribute)(const Node* element, const char* name, int* value);
  bool (*get_double_attribute)(const Node* element, const char* name, double* value);

  /// A document that has just its root element.
  Node* (*new_document)(Handle* handle, const char* root_name);
  Node* (*create_element)(Handle* handle, const char* name);
  Node* (*create_text_node)(Handle* handle, const char* text);
  Node* (*create_comment)(Handle* handle, const char* text);
  /// Sets or replaces an attribute. A boolean is written as "true" or "false".
  void (*set_attribute)(Node* element, const char* name, const char* value);
  void (*set_bool_attribute)(Node* element, const char* name, bool value);
  /// Attaches a new node of the same handle as the last child of an element (a comment also of a
  /// document). False, with nothing changed, for any other pair or one that would make a cycle.
  bool (*append_child)(Node* parent, Node* child);

  /// Writes the document in UTF-8 exactly as it is, adding no indentation, and answers 0 or an
  /// error code. A name, character or comment that XML cannot hold fails the write. After any
  /// failure the file has its old contents.
  int (*write_file)(const char* path, const Node* document);
};

/// Makes the service ready and answers 0. It may be called again, from any thread.
KORV_API int QELXML_init();

extern KORV_API const QELXML_table_s* const pvtbl_qelxml;

struct QELXML_handle_deleter {
  void operator()(QELXML_handle_s* handle) const { pvtbl_qelxml->free_handle(handle); }
};
using QELXML_handle_ptr = std::unique_ptr<QELXML_handle_s, QELXML_handle_deleter>;
