// Marks what libyoxt exports; everything else in it is hidden. On Windows the library's own
// sources, which the build marks with yoxt_EXPORTS, export the name from the DLL and every
// other user imports it.
#pragma once

#if defined(_WIN32)
#if defined(yoxt_EXPORTS)
#define YOXT_API __declspec(dllexport)
#else
#define YOXT_API __declspec(dllimport)
#endif
#else
#define YOXT_API __attribute__((visibility("default")))
#endif
