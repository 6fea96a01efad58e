// A small application that starts the library as a host would, walks through its areas and shuts
// it down again.
//
//   example_host [CHECKING_LEVEL]   0, the default, as in production; 1 or more checks and traces
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/log.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/deferred_dialogs.h"
#include "qelutils/app/replace_functions.h"
#include "qelutils/app/startup.h"
#include "qelutils/app/toolbars.h"
#include "qelutils/attributes/types.h"
#include "qelutils/automation/load_library.h"
#include "qelutils/automation/packages.h"
#include "qelutils/core/cerr.h"
#include "qelutils/units/module.h"
#include "scenes.h"
#include "support/fakes/event_loop.h"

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

// Prints what the library writes to the console, and keeps the failed assertions, which a run of
// this program must not have.
class Output final : public Zanth::System::IOutputSink {
 public:
  void Write(Zanth::System::OutputChannel channel, std::string_view text) override {
    if (channel == Zanth::System::OutputChannel::Console)
      std::fwrite(text.data(), 1, text.size(), stdout);
    if (channel == Zanth::System::OutputChannel::Assertion) m_assertions.append(text).append("\n");
  }
  const std::string& assertions() const { return m_assertions; }

 private:
  std::string m_assertions;
};

// The interrupt that the UI layer would take from a stop button: nobody presses it here.
bool StopPressed(int /*locks*/, bool /*clear*/) { return false; }

void StartLibrary() {
  // A real host leaves the profile where it is; an example must not touch the user's own.
  Zanth::UString folder;
  Require(CFI_ask_temporary_directory(&folder) == 0);
  ENV_set_variable("RIZED_USER_PROFILE_DIR", folder.c_str());

  // The library's own start, once.
  LIBQELUTILS_init_qelufun();
  // What the application's other libraries start at their own start-up, each once. Units come
  // before any part with units exists and before the first undo mark.
  Zanth::Part::Unit::InitModule();
  Zanth::Attr::InitModule(nullptr);  // a write by tag goes to the object itself
  LIBINIT_CERR_init_module();
  TBR__init_error_table();
  // The UI layer's services: its event loop, here on a virtual clock, and its interrupt routines.
  test::FakeEventLoop::Install();
  ABORT_set_abort_cbs(StopPressed, ABORT_standard_qel_abort);
  ABORT_set_abort_routine(ABORT_standard_qel_abort);
  // The start-up libraries are in: warnings of automation programs wait no more.
  QELOPEN_IndicateStartupLibsLoaded();
}

// There is no single shut-down entry: the host winds the library down in its own order.
void ShutDown() {
  LeaveApplication();
  bool confirmed = true;
  REPLACE_terminate_confirm(&confirmed);
  if (confirmed) REPLACE_terminate();
  QELOPEN_shutdown();
  MT_discard_deferred_message_dialogs();
  // A host that opened API logs would close them now (CloseAPILog), and one that runs timer
  // threads would Stop them; this one has neither.
}

}  // namespace

void Require(bool holds, std::source_location where) {
  if (!holds) {
    ERROR_internal(where.file_name(), where.line(), "unexpected result at %s:%d", where.file_name(),
                   where.line());
  }
}

std::string TemporaryPath(std::string_view name) {
  Zanth::UString folder;
  Require(CFI_ask_temporary_directory(&folder) == 0);
  return folder.str() + "/" + std::string(name);
}

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  Require(CFI_read_file(path.c_str(), &bytes) == 0);
  return bytes;
}

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).find_first_not_of("0123456789") !=
                                    std::string_view::npos)) {
    std::fprintf(stderr, "usage: %s [CHECKING_LEVEL]\n", argv[0]);
    return EXIT_FAILURE;
  }
  MACH__checking_level = argc == 2 ? std::atoi(argv[1]) : 0;
  Output output;
  Zanth::System::SetOutputSink(&output);
  try {
    StartLibrary();
    for (const Scene& scene : kScenes) {
      std::printf("\n== %s ==\n", scene.title);
      scene.play();
    }
    std::printf("\n== Shut-down ==\n");
    ShutDown();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "The scene went wrong: %s\n", error.what());
    return EXIT_FAILURE;
  }
  Zanth::System::SetOutputSink(nullptr);
  if (!output.assertions().empty()) {
    std::fprintf(stderr, "The library reported failed assertions:\n%s",
                 output.assertions().c_str());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
