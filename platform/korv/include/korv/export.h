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
