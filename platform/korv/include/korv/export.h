// Marks what libkorv exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with korv_EXPORTS, export the name from the DLL and every
// other user imports it. KORV_PRIVATE marks a class nested in an exported one that stays inside
// the library: an ELF library would otherwise export it with its outer class, where a DLL
// exports only what is marked.
#pragma once

#if defined(_WIN32)
#if defined(korv_EXPORTS)
#define KORV_API __declspec(dllexport)
#else
#define KORV_API __declspec(dllimport)
#endif
#define KORV_PRIVATE
#else
#define KORV_API __attribute__((visibility("default")))
#define KORV_PRIVATE __attribute__((visibility("hidden")))
#endif

// Marks a function that callers in other modules call in tight loops. Where the compiler can, an
// ELF caller then calls it through its entry in the table of addresses, as a caller of a DLL calls
// what it imports, rather than through a stub of the procedure table, whose extra jump is a tenth
// of so short a call; the entry is then bound as the module is loaded. Clang has no such attribute
// and calls through the stub.
#if !defined(_WIN32) && !defined(korv_EXPORTS) && defined(__has_attribute)
#if __has_attribute(noplt)
#define KORV_CALLED_DIRECTLY __attribute__((noplt))
#endif
#endif
#ifndef KORV_CALLED_DIRECTLY
#define KORV_CALLED_DIRECTLY
#endif
