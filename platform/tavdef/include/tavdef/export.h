// Marks what libtavdef exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with tavdef_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(tavdef_EXPORTS)
#define TAVDEF_API __declspec(dllexport)
#else
#define TAVDEF_API __declspec(dllimport)
#endif
#else
#define TAVDEF_API __attribute__((visibility("default")))
#endif
