#include "korv/l10n.h"

// The catalogue is registered before the library's other static objects, since they may ask for
// localised texts. Each compiler has its own way to say so; this file holds nothing else, so that
// the Microsoft form, which orders a whole file, orders this object alone.
#if defined(_MSC_VER)
#pragma init_seg(lib)
#define QELUTILS_INITIALIZED_FIRST
#else
#define QELUTILS_INITIALIZED_FIRST [[gnu::init_priority(101)]]
#endif

namespace {

QELUTILS_INITIALIZED_FIRST const Zanth::System::L10N::LibraryRegistrant kCatalogue("libqelutils");

}  // namespace
