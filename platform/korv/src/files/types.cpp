#include <algorithm>
#include <string>
#include <string_view>

#include "files/names.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/file_types.h"
#include "os/dynamic_library.h"
#include "os/file_system.h"

using Zanth::UString;
using namespace Zanth::Files;

namespace {

struct FileType {
  int type;
  const char* extension;
};

/// The first row of a type gives the extension of new names.
constexpr FileType kTypes[] = {
    {CFI_TYPE_LISTING, ".lst"},
    {CFI_TYPE_LOG, ".log"},
    {CFI_TYPE_TEXT, ".txt"},
    {CFI_TYPE_NATIVE_LIBRARY, Zanth::Os::kNativeLibraryExtension},
    {CFI_TYPE_REGISTRY, ".reg"},
    {CFI_TYPE_HTML, ".html"},
    {CFI_TYPE_HTML, ".htm"},
    {CFI_TYPE_PNG, ".png"},
    {CFI_TYPE_XML, ".xml"},
    {CFI_TYPE_CL, ".cl"},
    {CFI_TYPE_CLSF, ".cls"},
    {CFI_TYPE_POINT_TEXT, ".ptp"},
    {CFI_TYPE_BCL, ".bcl"},
    {CFI_TYPE_CLSF_OUTPUT, ".cls"},
    {CFI_TYPE_VOCABULARY, ".voc"},
    {CFI_TYPE_QRX_PROGRAM, ".qrx"},
    {CFI_TYPE_WINDOWS_LIBRARY, ".dll"},
    {CFI_TYPE_DARWIN_LIBRARY, ".dylib"},
    // A library built for Linux is a native library on Windows too, as there a ".dll" is one.
    {CFI_TYPE_NATIVE_LIBRARY, ".so"},
    {CFI_TYPE_VB_PROGRAM, ".vb"},
    {CFI_TYPE_PYTHON_PROGRAM, ".py"},
    {CFI_TYPE_CS_PROGRAM, ".cs"},
    {CFI_TYPE_JAVA_ARCHIVE, ".jar"},
    {CFI_TYPE_JAVA_CLASS, ".class"},
    {CFI_TYPE_GROUP_TOOLBAR, ".group"},
    {CFI_TYPE_TOOLBAR_275, ".tb275"},
    {CFI_TYPE_GALLERY_TOOLBAR, ".gallery"},
    {CFI_TYPE_DROPDOWN_TOOLBAR, ".dropdown"},
    {CFI_TYPE_CASCADE_TOOLBAR, ".cascade"},
    {CFI_TYPE_TOOLBAR_288, ".tb288"},
    {CFI_TYPE_CONTEXT_TOOLBAR, ".tb366"},
    {CFI_TYPE_CONTEXT_TOOLBAR_OPTIONAL, ".tb367"},
};

/// Where the extension of a leaf such as "libm.so.6" starts, on systems that version libraries so;
/// npos for any other leaf.
std::size_t FindVersionedLibraryExtension(std::string_view leaf) {
  if (!Zanth::Os::kVersionAfterExtension) return std::string_view::npos;
  const std::string versioned = std::string(Zanth::Os::kNativeLibraryExtension) + ".";
  const std::size_t start = leaf.rfind(versioned);
  if (start == std::string_view::npos || start == 0) return std::string_view::npos;
  const std::string_view version = leaf.substr(start + versioned.size());
  const bool isVersion =
      !version.empty() && version.find_first_not_of("0123456789.") == version.npos;
  return isVersion ? start : std::string_view::npos;
}

struct Extension {
  std::size_t size = 0;  ///< With the dot; 0 when the name has none.
  int type = CFI_TYPE_UNKNOWN;
};

Extension ExtensionOf(std::string_view path) {
  const std::string_view leaf = LeafOf(path);
  if (const std::size_t start = FindVersionedLibraryExtension(leaf); start != leaf.npos) {
    return {leaf.size() - start, CFI_TYPE_NATIVE_LIBRARY};
  }
  const std::size_t dot = leaf.rfind('.');
  if (dot == leaf.npos || dot == 0 || leaf == "..") return {};
  const UString extension(leaf.substr(dot));
  return {extension.size(), CFI_ask_type_from_full_extension(extension.c_str())};
}

}  // namespace

const char* CFI_ask_extension(int type) {
  const auto* row = std::ranges::find(kTypes, type, &FileType::type);
  return row != std::end(kTypes) ? row->extension : "";
}

int CFI_ask_type_from_full_extension(const char* extension) {
  if (extension == nullptr) return CFI_TYPE_UNKNOWN;
  const UString wanted(*extension == '.' ? extension + 1 : extension);
  const auto* row = std::ranges::find_if(
      kTypes, [&](const FileType& known) { return wanted.equal_i(known.extension + 1); });
  return row != std::end(kTypes) ? row->type : CFI_TYPE_UNKNOWN;
}

int CFI_get_file_type(const char* name, bool examine, int* type) {
  *type = CFI_TYPE_UNKNOWN;
  if (const int code = CheckName(name)) return code;
  const UString path = CFI_normalize_path(name);
  const auto kind = examine ? Zanth::Os::KindOf(path.c_str()) : Zanth::Os::FileKind::Regular;
  if (kind == Zanth::Os::FileKind::Missing) return CFI_ERROR_NO_FILE;
  *type = kind == Zanth::Os::FileKind::Directory ? CFI_TYPE_DIRECTORY : ExtensionOf(path).type;
  return 0;
}

int CFI_add_extension(const char* name, int type, UString* result) {
  if (const int code = CheckName(name)) return code;
  UString path = CFI_normalize_path(name);
  if (ExtensionOf(path).size == 0) path += CFI_ask_extension(type);
  return Deliver(std::move(path), result);
}

int CFI_remove_extension(const char* name, int type, UString* result) {
  if (const int code = CheckName(name)) return code;
  const UString path = CFI_normalize_path(name);
  const Extension extension = ExtensionOf(path);
  const bool remove = type == CFI_TYPE_ANY || (type != CFI_TYPE_UNKNOWN && type == extension.type);
  return Deliver(remove ? path.substr(0, path.size() - extension.size) : path, result);
}
