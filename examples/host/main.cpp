// A small application that starts the library as a host would and walks through its areas.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "qelutils/app/startup.h"
#include "scenes.h"

namespace {

struct Scene {
  const char* title;
  void (*play)();
};

constexpr Scene kScenes[] = {
    {"Errors and text", ErrorsScene},
    {"Pools and containers", ContainersScene},
    {"Dialog states and release history", DialogScene},
    {"Applications and events", ApplicationScene},
    {"Documents and listings", DocumentsScene},
    {"Notifications and templates", NotificationsScene},
    {"Discovery content and rules", DiscoveryScene},
    {"Objects, undo and parts", ObjectsScene},
    {"User attributes", AttributesScene},
    {"Patterns, spatial search and solvers", SolversScene},
    {"Units of measure", UnitsScene},
    {"Journalled automation", AutomationScene},
    {"Automation options", OptionsScene},
    {"Cutter-location files", ClfileScene},
    {"Navigator trees", NavigatorScene},
    {"Application directories", DirectoriesScene},
    {"Toolbar files", ToolbarsScene},
};

void StartLibrary() {
  // A real host leaves the profile where it is; an example must not touch the user's own.
  Zanth::UString folder;
  Require(CFI_ask_temporary_directory(&folder) == 0);
  ENV_set_variable("RIZED_USER_PROFILE_DIR", folder.c_str());
  LIBQELUTILS_init_qelufun();
}

}  // namespace

void Require(bool holds, std::source_location where) {
  if (!holds) {
    ERROR_internal(where.file_name(), where.line(), "unexpected result at %s:%d", where.file_name(),
                   where.line());
  }
}

int main() {
  try {
    StartLibrary();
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
