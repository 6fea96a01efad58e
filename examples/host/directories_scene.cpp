// A site lists its application directories in a custom directory file; the host finds an
// automation program in one of them and loads it.
#include <cstdio>
#include <string>

#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/loader.h"
#include "korv/search_services.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/load_library.h"
#include "scenes.h"

void DirectoriesScene() {
  Zanth::UString temporary;
  Require(CFI_ask_temporary_directory(&temporary) == 0);
  const std::string site = temporary.str() + "/site_apps";
  Require(CFI_create_directory((site + "/greeting/application").c_str()) == 0);

  // The program as a site would install it.
  const Zanth::UString built = Zanth::System::SearchServices::LocateLibrary("example_greeting");
  std::string bytes;
  Require(CFI_read_file(built.c_str(), &bytes) == 0);
  const std::string program =
      site + "/greeting/application/libgreeting" + LDR_get_native_library_extension();
  Require(CFI_write_file(program.c_str(), bytes) == 0);
  // Beside it, what its build says of it; without the compiler level, loading warns.
  const std::string facts = "compiler_level=" + LDR_ask_expected_compiler_level().str() + "\n";
  Require(CFI_write_file((program + ".facts").c_str(), facts) == 0);

  const std::string file = temporary.str() + "/site_dirs.txt";
  Require(CFI_write_file(file.c_str(), "# The site's applications\n" + site + "/greeting\n") == 0);
  ENV_set_variable("RIZED_CUSTOM_DIRECTORY_FILE", file.c_str());
  QELOPEN_reset_directories();

  char path[CFI_MAX_PATH_BYTES];
  Require(QELOPEN_find_shared_library("application", nullptr, "libgreeting", path));
  std::printf("Found %s in the temporary folder\n", path + temporary.size() + 1);
  Require(QELOPEN_load_library(path, "greeting_main"));
}
