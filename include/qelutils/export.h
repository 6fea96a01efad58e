// Marks what libqelutils exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with qelutils_EXPORTS, export the name from the DLL and every
// other user imports it. QELUTILS_PRIVATE marks a class nested in an exported one that stays
// inside the library: an ELF library would otherwise export it with its outer class, where a DLL
// exports only what is marked.
#pragma once

#if defined(_WIN32)
// MinGW's g++ marks for export the type_info objects that a source of the DLL makes for the
// standard library's classes once it has met an exported class with virtual functions before
// <typeinfo>; with that header first it exports only the library's own.
#include <typeinfo>
#if defined(qelutils_EXPORTS)
#define QELUTILS_API __declspec(dllexport)
#else
#define QELUTILS_API __declspec(dllimport)
#endif
#define QELUTILS_PRIVATE
#else
#define QELUTILS_API __attribute__((visibility("default")))
#define QELUTILS_PRIVATE __attribute__((visibility("hidden")))
#endif

// Marks a function that callers in other modules call in tight loops. Where the compiler can, an
// ELF caller then calls it through its entry in the table of addresses, as a caller of a DLL calls
// what it imports, rather than through a stub of the procedure table, whose extra jump is a tenth
// of so short a call; the entry is then bound as the module is loaded. Clang has no such attribute
// and calls through the stub.
#if !defined(_WIN32) && !defined(qelutils_EXPORTS) && defined(__has_attribute)
#if __has_attribute(noplt)
#define QELUTILS_CALLED_DIRECTLY __attribute__((noplt))
#endif
#endif
#ifndef QELUTILS_CALLED_DIRECTLY
#define QELUTILS_CALLED_DIRECTLY
#endif
