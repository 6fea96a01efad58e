// An automation program that the example host finds through a custom directory file and loads.
#include <cstdio>

extern "C" __attribute__((visibility("default"))) void greeting_main() {
  std::printf("  The greeting program runs.\n");
}
