// Reaching the sibling-library fixtures of this area.
#pragma once

#include <string>

#include "fixtures/automation/service_marks.h"
#include "korv/loader.h"
#include "support/files.h"

namespace test {

/// Makes the fixtures loadable; until then, every sibling library is missing.
inline void UseAutomationFixtures() {
  LDR_add_search_folder((LibraryFolder() + "/" QEL_AUTOMATION_FIXTURE_FOLDER).c_str());
}

/// A function that a fixture exports for tests, loading the fixture if need be.
template <class Function>
Function* FixtureFunction(const char* library, const char* name) {
  return LDR_find_function<Function>(LDR_load_image(library, 0), name);
}

}  // namespace test
