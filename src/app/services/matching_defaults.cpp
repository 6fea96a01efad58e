/*
 * Collects the names of the preferences under the module root that match a pattern and returns
 * their number, handing out copies in a newly allocated array.
 */
#include "qelutils/app/matching_defaults.h"

#include <vector>

#include "korv/memory.h"
#include "qelutils/core/rexp.h"
#include "yoxt/module_root.h"

int YOXT_ask_matching_defaults(const char* pattern, char*** names) {
  *names = nullptr;
  const Zanth::Memory::SMPtr<REXP_compiled_pattern_s> compiled(REXP_compile(pattern, true));
  std::vector<const char*> matches;
  OM_for_all_in_set(YOXT__ask_module_root()->preferences, [&](Zanth::OM::Object* member) {
    const char* name = static_cast<Zanth::YOXT_pref*>(member)->GetName().c_str();
    if (REXP_match(compiled.get(), name) != 0) matches.push_back(name);
  });
  // Without a match, *names stays null; otherwise the caller owns the array and its strings.
  if (!matches.empty()) *names = static_cast<char**>(SM_calloc(matches.size(), sizeof(char*)));
  for (std::size_t i = 0; i < matches.size(); ++i) (*names)[i] = SM_string_copy(matches[i]);
  return static_cast<int>(matches.size());
}
