// Marks what libqelutils exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with qelutils_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(qelutils_EXPORTS)
#define QELUTILS_API __declspec(dllexport)
#else
#define QELUTILS_API __declspec(dllimport)
#endif
#else
#define QELUTILS_API __attribute__((visibility("default")))
#endif
