// The icon service that the application's UI library would supply.
#pragma once

#include <string>
#include <vector>

#include "korv/lib_qelui.h"
#include "korv/library_callbacks.h"

namespace test {

/// Offers itself while it lives. Every icon is the same small PNG image, except that there is none
/// called "missing", and that asking for "throws" throws a std::runtime_error.
class FakeIcons final : public Zanth::System::ILibQelui {
 public:
  /// That image in Base64, and as bytes.
  static const char* const kBase64;
  static std::string Png();

  int GetIconImageData(const char* name, int size, bool flag, unsigned char** bytes) override;
  int CreateImageFile(const char* name, const char* path, const char* background) override;

  /// One entry a call: "name size flag", or "name path background".
  std::vector<std::string> calls;

 private:
  using Registrant = Zanth::System::LibraryCallbackRegistrant;
  // Under the key as the UI library spells it, whatever the compiler.
  const Registrant m_offer{"libqelui#class Zanth::System::ILibQelui",
                           static_cast<ILibQelui*>(this)};
};

}  // namespace test
