#include "documents/image.h"

#include <map>
#include <unordered_map>

#include "korv/base64.h"
#include "korv/lib_qelui.h"
#include "korv/library_callbacks.h"

namespace Zanth::Vaziver {
namespace {

struct UStringHasherNoCase {
  std::size_t operator()(const UString& text) const { return text.hash_value_i(); }
};
struct UStringEqualsNoCase {
  bool operator()(const UString& a, const UString& b) const { return a.equal_i(b); }
};
using ImagesByName = std::unordered_map<UString, UString, UStringHasherNoCase, UStringEqualsNoCase>;

/// The Base64 texts of the icons found so far. Entries stay for the run.
ImagesByName& IconImageCache(int size, bool flag) {
  static auto& cache = *new std::map<std::pair<int, bool>, ImagesByName>;
  return cache[{size, flag}];
}

const UString* FindCachedIconImage(int size, bool flag, const UString& name) {
  const ImagesByName& images = IconImageCache(size, flag);
  const auto image = images.find(name);
  return image != images.end() ? &image->second : nullptr;
}

const UString* StoreCachedIconImage(int size, bool flag, const UString& name, UString text) {
  return &(IconImageCache(size, flag)[name] = std::move(text));
}

/// A failure is not remembered: the UI library may be loaded later.
const UString* FetchIconImage(int size, bool flag, const UString& name) {
  auto* icons = System::LibraryCallbackRegistrant::GetInterface<System::ILibQelui>();
  if (icons == nullptr) return nullptr;

  unsigned char* bytes = nullptr;
  const int count = icons->GetIconImageData(name.c_str(), size, flag, &bytes);
  if (count <= 0) return nullptr;
  const Memory::SMPtr<unsigned char> png(bytes);

  char* text = nullptr;
  std::size_t length = 0;
  if (System::Base64::Encode(png.get(), count, &text, &length) != 0) return nullptr;
  const Memory::SMPtr<char> encoded(text);
  return StoreCachedIconImage(size, flag, name, UString(encoded.get(), length));
}

std::string_view IconImage(int size, bool flag, const UString& name) {
  if (name.empty()) return {};
  const UString* image = FindCachedIconImage(size, flag, name);
  if (image == nullptr) image = FetchIconImage(size, flag, name);
  return image != nullptr ? image->view() : std::string_view();
}

}  // namespace

void ImgImpl::WriteHtml(HtmlBuilder& html, int, int) {
  html.ClosePendingPreBlock();
  html.append_format(R"(<img src="data:image/png;base64, %s " >)",
                     IconImage(m_size, m_flag, m_iconName));
}

}  // namespace Zanth::Vaziver
