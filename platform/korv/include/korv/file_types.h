// File types and their extensions: one table for the whole system.
//
// Extensions are compared without regard to case. A leading dot starts no extension, so ".profile"
// has none. The routines answer 0 or a code of korv/file_errors.h.
#pragma once

#include "korv/export.h"
#include "korv/ustring.h"

enum CFI_type_e : int {
  CFI_TYPE_ANY = -1,
  CFI_TYPE_UNKNOWN = 0,
  CFI_TYPE_BINARY_DATA = 1,
  CFI_TYPE_LISTING = 4,
  CFI_TYPE_QRX_PROGRAM = 6,
  CFI_TYPE_PLAIN_TEXT = 7,
  CFI_TYPE_CL = 21,             ///< ".cl", binary cutter-location data.
  CFI_TYPE_CLSF = 49,           ///< ".cls", cutter-location source.
  CFI_TYPE_POINT_TEXT = 55,     ///< ".ptp", point-to-point text.
  CFI_TYPE_SPECIFICATION = 60,  ///< Text without an extension of its own.
  CFI_TYPE_BCL = 74,            ///< ".bcl"
  CFI_TYPE_CLSF_OUTPUT = 96,    ///< ".cls", written from CL data.
  CFI_TYPE_VOCABULARY = 2060,   ///< ".voc"
  CFI_TYPE_LOG = 47,
  CFI_TYPE_TEXT = 79,
  CFI_TYPE_DIRECTORY = 100,
  CFI_TYPE_REGISTRY = 112,  ///< ".reg", what a data-management system keeps of its items.
  CFI_TYPE_NATIVE_LIBRARY =
      115,  ///< ".so", with or without a version behind it; ".dll" on Windows.
  CFI_TYPE_WINDOWS_LIBRARY = 129,
  CFI_TYPE_HTML = 131,
  CFI_TYPE_PNG = 144,
  CFI_TYPE_XML = 150,
  // Automation programs of other kinds.
  CFI_TYPE_VB_PROGRAM = 178,
  CFI_TYPE_PYTHON_PROGRAM = 179,
  CFI_TYPE_JAVA_ARCHIVE = 200,
  CFI_TYPE_DARWIN_LIBRARY = 229,
  CFI_TYPE_JAVA_CLASS = 231,
  CFI_TYPE_CS_PROGRAM = 287,
  // Toolbar and ribbon definitions, by the kind of toolbar that they hold.
  CFI_TYPE_GROUP_TOOLBAR = 274,             ///< ".group"
  CFI_TYPE_TOOLBAR_275 = 275,               ///< ".tb275"
  CFI_TYPE_GALLERY_TOOLBAR = 276,           ///< ".gallery"
  CFI_TYPE_DROPDOWN_TOOLBAR = 277,          ///< ".dropdown"
  CFI_TYPE_CASCADE_TOOLBAR = 278,           ///< ".cascade"
  CFI_TYPE_TOOLBAR_288 = 288,               ///< ".tb288"
  CFI_TYPE_CONTEXT_TOOLBAR = 366,           ///< ".tb366"; read for a named context tool.
  CFI_TYPE_CONTEXT_TOOLBAR_OPTIONAL = 367,  ///< ".tb367"; the context tool may be named.
};

/// The extension that a type gives to new names, with its dot; empty when it has none.
KORV_API const char* CFI_ask_extension(int type);

/// The type of an extension, given with or without its dot; CFI_TYPE_UNKNOWN when it has none.
KORV_API int CFI_ask_type_from_full_extension(const char* extension);

/// The type that a name's extension stands for; an unknown one is CFI_TYPE_UNKNOWN and no failure.
/// With `examine` the file must exist, and a directory is CFI_TYPE_DIRECTORY whatever its name.
KORV_API int CFI_get_file_type(const char* name, bool examine, int* type);

/// `name` with the type's extension, unless it has an extension already.
KORV_API int CFI_add_extension(const char* name, int type, Zanth::UString* result);

/// `name` without its extension if that is one of `type` (CFI_TYPE_ANY: whichever it has);
/// otherwise `name` as it is.
KORV_API int CFI_remove_extension(const char* name, int type, Zanth::UString* result);
