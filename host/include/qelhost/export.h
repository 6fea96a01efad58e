// Marks what libqelhost exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with qelhost_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(qelhost_EXPORTS)
#define QELHOST_API __declspec(dllexport)
#else
#define QELHOST_API __declspec(dllimport)
#endif
#else
#define QELHOST_API __attribute__((visibility("default")))
#endif
