#include "korv/l10n.h"

namespace {

// First of the library's static objects, since the others may ask for localised texts.
[[gnu::init_priority(101)]] const Zanth::System::L10N::LibraryRegistrant kCatalogue("libqelutils");

}  // namespace
