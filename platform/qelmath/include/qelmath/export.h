// Marks what libqelmath exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with qelmath_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(qelmath_EXPORTS)
#define QELMATH_API __declspec(dllexport)
#else
#define QELMATH_API __declspec(dllimport)
#endif
#else
#define QELMATH_API __attribute__((visibility("default")))
#endif
