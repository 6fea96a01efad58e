// An automation program that the example host finds through a custom directory file and loads.
#include <cstdio>

// The host finds the program by its C name. g++ and clang export it by its visibility; the
// Microsoft compiler exports only what is marked for export.
#if defined(_MSC_VER)
#define GREETING_EXPORT extern "C" __declspec(dllexport)
#else
#define GREETING_EXPORT extern "C" __attribute__((visibility("default")))
#endif

GREETING_EXPORT void greeting_main() { std::printf("  The greeting program runs.\n"); }
