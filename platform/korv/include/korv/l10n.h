// Texts shown to users, in the user's language. The host installs catalogues; a text that none
// holds is shown as the code spells it.
//
//   L10N::InstallCatalogue("libqelutils", {{"NameOfUnitlessMeasure", "Einheitenlos"}});
//   L10N::Localize("Part_Unit", "NameOfUnitlessMeasure", "Unitless", "Unit Module");
//
// Everything here may be called from any thread, and during static construction and destruction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korv/export.h"

namespace Zanth::System::L10N {

/// Asked for a text that no catalogue holds. Answers the translation, which is copied, or null.
using Callback = const char* (*)(const char* source, const char* key, const char* default_text);

/// The text of `key`, else what `callback` offers, else `default_text`. Never null, and valid for
/// the run. `source` is the file that asks: one that has registered a catalogue of its own is
/// served from that, any other from the catalogues of the libraries.
KORV_API const char* Localize(const char* source, const char* key, const char* default_text,
                              const char* category = nullptr, Callback callback = nullptr);

/// The same without a callback, for a `lasting_default` that lives for the run, such as a literal
/// or a row of a constant table: it is answered itself, not a copy, when no catalogue holds the
/// key. Start-up asks for thousands of such texts.
KORV_API const char* LocalizeLasting(const char* source, const char* key,
                                     const char* lasting_default, const char* category = nullptr);

/// Whether any catalogue has been installed. While none has, LocalizeLasting answers each default
/// itself, so that a caller about to ask for many texts may take their defaults without asking.
KORV_API bool AnyCatalogueInstalled();

/// Gives a definition file a catalogue of its own. Wherever a catalogue is named, only the leaf of
/// a path counts and "." is the same as "_": "menus/main.tbr" and "main_tbr" are one catalogue.
KORV_API void Register(std::string_view catalogue);

/// Registers the catalogue of a library for as long as it lives.
class KORV_API LibraryRegistrant {
 public:
  explicit LibraryRegistrant(std::string_view library);
  ~LibraryRegistrant();
  LibraryRegistrant(const LibraryRegistrant&) = delete;
  LibraryRegistrant& operator=(const LibraryRegistrant&) = delete;

 private:
  std::string m_catalogue;
};

struct Translation {
  std::string key;
  std::string text;
  std::string category = {};  ///< When given, the text serves lookups of this category only.
};

/// For the host: sets the texts of a catalogue, before or after it is registered. They replace
/// those installed earlier; pointers already handed out stay valid.
KORV_API void InstallCatalogue(std::string_view catalogue, const std::vector<Translation>& texts);

/// For the host: names the language of the session, "english" until then.
KORV_API void SetLanguageName(std::string_view language);

}  // namespace Zanth::System::L10N

/// The language of the session for `language` 0, valid for the run; null for any other number.
KORV_API const char* TEXT_ask_language_name(int language);

/// The text to show for a message of the older generation: `text` without the message reference,
/// "##" and a number, that it may begin with. The answer points into `text`; null gives null.
/// A text for a listing is treated like any other.
KORV_API const char* nat110(const char* text, bool for_listing);
/// The same, for callers that declare the answer writable; it still points into `text`.
KORV_API char* nat110(const char* text);
