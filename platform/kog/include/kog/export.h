// Marks what libkog exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with kog_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(kog_EXPORTS)
#define KOG_API __declspec(dllexport)
#else
#define KOG_API __declspec(dllimport)
#endif
#else
#define KOG_API __attribute__((visibility("default")))
#endif
