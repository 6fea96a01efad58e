// A small application that starts the library as a host would and walks through its areas.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "korv/error.h"
#include "qelutils/app/startup.h"
#include "scenes.h"

namespace {

struct Scene {
  const char* title;
  void (*play)();
};

constexpr Scene kScenes[] = {
    {"Errors and text", ErrorsScene},
    {"Applications and events", ApplicationScene},
    {"Documents and listings", DocumentsScene},
    {"Objects, undo and parts", ObjectsScene},
};

}  // namespace

void Require(bool holds, std::source_location where) {
  if (!holds) {
    ERROR_internal(where.file_name(), where.line(), "unexpected result at %s:%d", where.file_name(),
                   where.line());
  }
}

int main() {
  try {
    LIBQELUTILS_init_qelufun();
    for (const Scene& scene : kScenes) {
      std::printf("\n== %s ==\n", scene.title);
      scene.play();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "The scene went wrong: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
