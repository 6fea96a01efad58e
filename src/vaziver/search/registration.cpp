// The registry of global-search providers.
#include "korv/error.h"
#include "qelutils/vaziver/search.h"

namespace {
constexpr const char* kSourceName = "Vaziver_GlobalSearchRegistration";
}  // namespace

namespace Zanth::Vaziver {

GlobalSearchRegistration& GlobalSearchRegistration::GetInstance() {
  static GlobalSearchRegistration instance;
  return instance;
}

// Built on first use and never destroyed, so that providers may enrol during static construction
// and leave during static destruction.
GlobalSearchRegistration::ProviderMap& GlobalSearchRegistration::m_EnrolledSearchProvidersMap() {
  // Kept apart from the singleton, which is destroyed at exit while the map stays usable.
  static auto* map = new ProviderMap;
  return *map;
}

// The null test has to come first, because the name is read from the executor. The first provider
// of a name stays; a later one is reported and dropped, and its text does not replace the earlier
// text.
void GlobalSearchRegistration::EnrollSearchProvider(const ExecutorPtr& executor,
                                                    const UString& text) {
  if (Error::Never(executor == nullptr, "executor == nullptr", kSourceName, __LINE__)) return;
  const UString executorName = executor->GetName();
  if (Error::Never(IsSearchProviderAlreadyEnrolled(executorName),
                   "IsSearchProviderAlreadyEnrolled(executorName)", kSourceName, __LINE__)) {
    return;
  }
  m_EnrolledSearchProvidersMap().emplace(executorName, std::make_pair(executor, text));
}

// Takes the same checks and the same map, so a batch provider cannot share a name with another
// provider.
void GlobalSearchRegistration::EnrollBatchSearchProvider(const ExecutorPtr& executor) {
  EnrollSearchProvider(executor, UString());
}

// False means that no provider had this name.
bool GlobalSearchRegistration::DisEnrollSearchProvider(const UString& name) {
  return m_EnrolledSearchProvidersMap().erase(name) > 0;
}

bool GlobalSearchRegistration::IsSearchProviderAlreadyEnrolled(const UString& name) const {
  return m_EnrolledSearchProvidersMap().contains(name);
}

// Returns a copy, so a caller may enrol or remove providers while walking it, but does not see
// those changes in it.
GlobalSearchRegistration::ProviderMap GlobalSearchRegistration::GetEnrolledSearchProviders() const {
  return m_EnrolledSearchProvidersMap();
}

}  // namespace Zanth::Vaziver
