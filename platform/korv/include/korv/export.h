// Marks what libkorv exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with korv_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(korv_EXPORTS)
#define KORV_API __declspec(dllexport)
#else
#define KORV_API __declspec(dllimport)
#endif
#else
#define KORV_API __attribute__((visibility("default")))
#endif
